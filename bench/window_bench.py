#!/usr/bin/env python3
# The real window's speed, from an X event to both files in place: a key pressed in k through
# XTest, and a resize of the window, each timed until qb.in is renamed into place (it comes
# after qb.out), against writing and renaming the same two files after each event, interleaved
# with the events. A bare Qt window that writes the same files on each event and does nothing else
# is timed the same way, to show what the X server and Qt's event path take of it. The two windows
# take turns, a few dozen events each, so that a slow spell of the machine falls on both alike.
# Run by bench/window_bench.sh under Xvfb.
import ctypes, ctypes.util, os, select, statistics, struct, subprocess, sys, time

program, bare, folders = sys.argv[1], sys.argv[2], sys.argv[3:]
rounds = int(os.environ.get("ROUNDS", "200"))
turns = 4  # each window opened this often per folder, for rounds / turns keys and resizes

x11 = ctypes.CDLL(ctypes.util.find_library('X11'))
xtst = ctypes.CDLL(ctypes.util.find_library('Xtst'))
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
x11.XFlush.argtypes = [ctypes.c_void_p]
x11.XMoveResizeWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                  ctypes.c_uint, ctypes.c_uint]
xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
display = x11.XOpenDisplay(None)
if not display:
    sys.exit("window_bench: no display")

libc = ctypes.CDLL(None, use_errno=True)
IN_MOVED_TO = 0x80


def watch(folder):
    fd = libc.inotify_init1(0)
    libc.inotify_add_watch(fd, folder.encode(), IN_MOVED_TO)
    return fd


def wait_for(fd, name):
    """Until an event of `fd` names `name`: that file put in place."""
    while True:
        if not select.select([fd], [], [], 5)[0]:
            sys.exit("window_bench: %s was not written within 5 s" % name)
        data, at = os.read(fd, 4096), 0
        while at < len(data):
            length = struct.unpack_from('iIII', data, at)[3]
            got = data[at + 16:at + 16 + length].rstrip(b'\0').decode()
            at += 16 + length
            if got == name:
                return


def key(sym, press):
    xtst.XTestFakeKeyEvent(display, x11.XKeysymToKeycode(display, sym), 1 if press else 0, 0)
    x11.XFlush(display)


def summary(times):
    return statistics.median(times), statistics.pstdev(times) / statistics.mean(times)


def floor_once(folder, fd, files):
    """The same two files written and renamed, as after an event: the least the window could do."""
    start = time.perf_counter()
    for name, data in files:
        temporary = os.path.join(folder, '.' + name + '.floor')
        with open(temporary, 'wb') as out:
            out.write(data)
        os.rename(temporary, os.path.join(folder, name))
    wait_for(fd, 'qb.in')
    return time.perf_counter() - start


def measure(program, folder, count, typed, resized, floors):
    """`count` keys pressed in k and as many resizes of `program`'s window, each timed until both
    files are in place, into `typed` and `resized`. After each event the floor is timed once into
    `floors`, so that a slow moment of the disk falls on both alike."""
    env = dict(os.environ)
    env.pop('QT_QPA_PLATFORM', None)
    window = subprocess.Popen([program, '--dir', folder], env=env, stderr=subprocess.DEVNULL)
    wid = None
    for _ in range(100):
        found = subprocess.run(['xdotool', 'search', '--name', '^Quembly$'], capture_output=True,
                               text=True).stdout.split()
        if found:
            wid = found[0]
            break
        time.sleep(0.1)
    if wid is None:
        sys.exit("window_bench: the window did not open")
    time.sleep(0.5)
    quiet = {'check': True, 'stdout': subprocess.DEVNULL, 'stderr': subprocess.DEVNULL}
    subprocess.run(['xdotool', 'windowfocus', '--sync', wid], **quiet)
    # A 100 by 100 board: a click into n, n and m set to 100, the cursor at the end of k (the
    # bare window's first box has the focus and takes the same keys).
    subprocess.run(['xdotool', 'mousemove', '--window', wid, '60', '28', 'click', '1'], **quiet)
    subprocess.run(['xdotool', 'key', '--delay', '30', 'ctrl+a', '1', '0', '0', 'Tab', 'ctrl+a',
                    '1', '0', '0', 'Tab', 'End'], **quiet)
    time.sleep(0.5)
    files = [(name, open(os.path.join(folder, name), 'rb').read()) for name in ('qb.out', 'qb.in')]
    fd = watch(folder)
    for i in range(count):
        sym = 0xff08 if i % 2 else ord('7')  # "7", then BackSpace: k 50007, 5000, ...
        time.sleep(0.02)  # idle, as between a person's keys
        start = time.perf_counter()
        key(sym, True)
        wait_for(fd, 'qb.in')
        typed.append(time.perf_counter() - start)
        # Released a moment later, as a person's key is: Qt takes a press and a release at the
        # same instant for the keyboard's repeat.
        time.sleep(0.012)
        key(sym, False)
        time.sleep(0.02)  # the same idle as before an event
        floors.append(floor_once(folder, fd, files))
    for i in range(count):
        time.sleep(0.02)
        start = time.perf_counter()
        x11.XMoveResizeWindow(display, int(wid), 100, 100, 902 - (i % 2) * 40, 466)  # 902, 862, ...
        x11.XFlush(display)
        wait_for(fd, 'qb.in')
        resized.append(time.perf_counter() - start)
        time.sleep(0.02)  # the same idle as before an event
        floors.append(floor_once(folder, fd, files))
    os.close(fd)
    window.terminate()
    window.wait()


print('%-50s %11s %7s %18s %7s  %s' % ('measured', 'time', 'spread', 'floor', 'ratio', 'target'))
met = True
for folder in folders:
    where = 'tmpfs' if folder.startswith('/dev/shm') else 'disk'
    typed, resized, bare_typed, bare_resized, floors = [], [], [], [], []
    windows = [(program, typed, resized), (bare, bare_typed, bare_resized)]
    for turn in range(turns):
        # Each turn starts with the other window, so that neither is always the one timed first.
        for which, its_typed, its_resized in windows if turn % 2 == 0 else windows[::-1]:
            measure(which, folder, rounds // turns, its_typed, its_resized, floors)
    base = statistics.median(floors)
    # The window against the bare window, which writes the same files on the same events and
    # does nothing else: what the window adds. The bare window against the two writes alone.
    bare_key, _ = summary(bare_typed)
    bare_resize, _ = summary(bare_resized)
    for name, times, floor, floor_name, bound in (
            ('the window, a keystroke', typed, bare_key, 'bare', 1.2),
            ('the window, a resize', resized, bare_resize, 'bare', 1.2),
            ('a bare Qt window, a keystroke', bare_typed, base, 'writes', 0),
            ('a bare Qt window, a resize', bare_resized, base, 'writes', 0)):
        median, spread = summary(times)
        ratio = median / floor
        target = ''
        if bound:
            target = 'ratio <= %.2f %s' % (bound, 'met' if ratio <= bound else 'MISSED')
            met = met and ratio <= bound
        print('%-50s %8.3f ms %6.1f%% %8.3f ms %-6s %7.2f  %s' % (
            '%s, on %s' % (name, where), median * 1e3, spread * 100, floor * 1e3, floor_name,
            ratio, target))
print('window: ' + ('every target met' if met else 'a target was missed'))
