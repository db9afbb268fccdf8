#!/usr/bin/env python3
# The window as a screen reader meets it, through at-spi2: the tree, the focus, typing with a
# folder that takes no file, the count's announcement, and the picture's menu opened three times.
import os, subprocess, sys, time
import pyatspi
from gi.repository import GLib

folder = sys.argv[1]
failures = []
def check(ok, what):
    if not ok: failures.append(what)

def until(ready, seconds=15):
    """Waits until ready() holds, for a slow machine or a sanitized build; False if it never does."""
    deadline = time.time() + seconds
    while time.time() < deadline:
        try:
            if ready(): return True
        except Exception:
            pass
        time.sleep(0.1)
    return False

desktop = pyatspi.Registry.getDesktop(0)
app = None
for _ in range(300):  # up to 30 s for a sanitized build to start
    app = next((a for a in desktop if a is not None and a.name == 'Quembly'), None)
    if app is not None and app.childCount > 0: break
    time.sleep(0.1)
if app is None: sys.exit("accessibility: Quembly is not on the accessibility bus")
frame = app[0]
print("tree:")
def show(acc, depth):
    print("  " * depth + "%s '%s'" % (acc.getRoleName(), acc.name))
    for c in acc:
        if c is not None: show(c, depth + 1)
show(frame, 1)

check(frame.getRoleName() == 'frame', "the window is a %s" % frame.getRoleName())
parts = [frame[i] for i in range(8)]
want = [('label', 'n='), ('text', 'n, rows'), ('label', 'm='), ('text', 'm, columns'),
        ('label', 'k='), ('text', 'k, piece limit'), ('notification', '2 by 3, 2 pieces'),
        ('image', '2 by 3 board in 2 pieces')]
for part, (role, name) in zip(parts, want):
    check((part.getRoleName(), part.name) == (role, name),
          "expected %s '%s', found %s '%s'" % (role, name, part.getRoleName(), part.name))
for i in (1, 3, 5):
    labels = [r.getTarget(0).name for r in parts[i].getRelationSet()
              if r.getRelationType() == pyatspi.RELATION_LABELLED_BY]
    check(labels == [parts[i - 1].name], "%s is labelled by %s" % (parts[i].name, labels))
# The window given the keyboard, as a window manager gives it on start.
subprocess.run(['xdotool', 'search', '--sync', '--name', '^Quembly$', 'windowfocus', '--sync'],
               check=True)
check(until(lambda: parts[1].getState().contains(pyatspi.STATE_FOCUSED)),
      "the focus does not start in n")
bar = next(c for c in frame if c is not None and c.name == 'Message')
BAR_NAMES = ('Message',)
check(bar.getRoleName() == 'notification', "the message bar is a %s" % bar.getRoleName())
check(not bar.getState().contains(pyatspi.STATE_SHOWING), "the message bar shows at start")

def text_of(acc):
    t = acc.queryText()
    return t.getText(0, t.characterCount)

def click(acc):
    """Clicks the middle of acc, and waits until it has the focus."""
    e = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    subprocess.run(['xdotool', 'mousemove', str(e.x + e.width // 2), str(e.y + e.height // 2),
                    'click', '1'], check=True)
    check(until(lambda: acc.getState().contains(pyatspi.STATE_FOCUSED)),
          "a click did not give '%s' the focus" % acc.name)

def keys(*args):
    """Sends keys; the window takes them in order, so what follows waits for what they do."""
    subprocess.run(['xdotool'] + list(args), check=True)

def listen_until(heard_all, seconds=30):
    """Takes the bus's events until heard_all() holds, or for `seconds` on a slow machine."""
    deadline = time.time() + seconds
    def done():
        if heard_all() or time.time() > deadline:
            pyatspi.Registry.stop()
            return False
        return True
    GLib.timeout_add(100, done)
    pyatspi.Registry.start()

# The folder takes no qb.out: every key's write fails. Typing 100 into k loses no key, and the
# bar's showing reaches the screen reader as it comes.
os.remove(os.path.join(folder, 'qb.out'))
os.mkdir(os.path.join(folder, 'qb.out'))
click(parts[5])
keys('key', '--delay', '50', 'ctrl+a', 'BackSpace')
# Orca speaks a notification as it becomes showing: that event must reach the bus while the
# user types (Qt 6.4's bridge carries the bar's own alert event as nothing else).
bar_shown = []
def hear_bar(event):
    try:
        if event.detail1 == 1 and event.source is not None and \
                event.source.getRoleName() == 'notification' and event.source.name in BAR_NAMES:
            bar_shown.append(event.source.name)
    except Exception:
        pass
pyatspi.Registry.registerEventListener(hear_bar, 'object:state-changed:showing')
GLib.timeout_add(300, lambda: subprocess.run(['xdotool', 'type', '--delay', '120', '100']) and False)
listen_until(lambda: bar_shown)
pyatspi.Registry.deregisterEventListener(hear_bar, 'object:state-changed:showing')
check(bar_shown == ['Message'], "no screen reader heard the message bar show: %s" % bar_shown)
check(until(lambda: text_of(parts[5]) == '100'), "k holds '%s' after typing 100" % text_of(parts[5]))
dialogs = [c for c in app if c is not None and c.getRoleName() in ('dialog', 'alert')]
check(not dialogs, "a box opened while typing: %s" % [d.name for d in dialogs])
check(until(lambda: bar.getState().contains(pyatspi.STATE_SHOWING)), "the message bar does not show")
said = [c.name for c in bar if c is not None and c.getRoleName() == 'label']
check(any(os.path.join(folder, 'qb.out') in s for s in said), "the bar says %s" % said)

# The folder takes files again: one more key writes both, and the bar goes.
os.rmdir(os.path.join(folder, 'qb.out'))
keys('type', '0')
def written():
    return open(os.path.join(folder, 'qb.in'), 'rb').read() == b'2 3\r\n1000\r\n'
check(until(written), "qb.in not written")
check(os.path.isfile(os.path.join(folder, 'qb.out')), "qb.out not written")
check(until(lambda: not bar.getState().contains(pyatspi.STATE_SHOWING)), "the bar stays after a write")

# A new count is announced while the focus stays in the box the user types in: the count, a
# notification, shows again, which a screen reader speaks wherever the focus is (Qt 6.4's bridge
# hands a reader a changed name or description as the object itself, which Orca cannot speak:
# app/orca_test.sh hears it). Its name changes once.
heard = []
announced = []
def listen(event):
    try:
        if event.source is None: return
        if event.type.endswith('accessible-name') and event.source.getRoleName() == 'notification':
            heard.append(event.source.name)
        if event.type.endswith('showing') and event.detail1 == 1 and \
                event.source.getRoleName() == 'notification' and event.source.name not in BAR_NAMES:
            announced.append((event.source.name, parts[3].getState().contains(pyatspi.STATE_FOCUSED)))
    except Exception:
        pass
pyatspi.Registry.registerEventListener(listen, 'object:property-change:accessible-name',
                                       'object:state-changed:showing')
click(parts[3])
keys('key', 'ctrl+a')
GLib.timeout_add(300, lambda: subprocess.run(['xdotool', 'type', '9']) and False)
# Listened to until the new count is heard, both as its name and as its showing.
listen_until(lambda: announced and '2 by 9, 6 pieces' in heard)
check(until(lambda: parts[6].name == '2 by 9, 6 pieces'), "the count is '%s' for 2 9 1000" % parts[6].name)
check(announced == [('2 by 9, 6 pieces', True)], "the new count was announced as %s" % announced)
check(heard.count('2 by 9, 6 pieces') == 1, "the new count's name changed %s" % heard)

# A change that keeps the count is told too: k 1000 to 6 on 2 by 9 keeps 6 pieces, and the
# case written is announced all the same.
del announced[:]
click(parts[5])
keys('key', 'ctrl+a')
GLib.timeout_add(300, lambda: subprocess.run(['xdotool', 'type', '6']) and False)
listen_until(lambda: announced)
check(announced == [('2 by 9, 6 pieces', False)],
      "a change that kept the count was announced as %s" % announced)
pyatspi.Registry.deregisterEventListener(listen, 'object:property-change:accessible-name',
                                         'object:state-changed:showing')

# A refused value is said in the bar, a notification that shows wherever the focus is, and goes
# with the next accepted value: 150 in n leaves the board at n 15.
bar_shown = []
pyatspi.Registry.registerEventListener(hear_bar, 'object:state-changed:showing')
click(parts[1])
keys('key', 'ctrl+a')
GLib.timeout_add(300, lambda: subprocess.run(['xdotool', 'type', '--delay', '120', '150']) and False)
def refused_said():
    return any('n 150 is not used' in c.name for c in bar if c is not None)
listen_until(lambda: bar_shown and refused_said())
pyatspi.Registry.deregisterEventListener(hear_bar, 'object:state-changed:showing')
said = [c.name for c in bar if c is not None and c.getRoleName() == 'label']
check(bar_shown and refused_said(),
      "the refused 150 was not said: %s %s" % (bar_shown, said))
check(any(s == 'n 150 is not used: rows go from 2 to 100; the board shows n 15' for s in said),
      "the bar says %s" % said)
check(open(os.path.join(folder, 'qb.in'), 'rb').read().startswith(b'15 9\r\n'),
      "qb.in is not for n 15")
keys('key', 'ctrl+a')
keys('type', '2')
check(until(lambda: not bar.getState().contains(pyatspi.STATE_SHOWING)),
      "the refusal stays after an accepted value")
check(until(lambda: open(os.path.join(folder, 'qb.in'), 'rb').read() == b'2 9\r\n6\r\n'),
      "qb.in is not for 2 9 6")

# The picture's menu, opened three times from the keyboard (the Menu key, Shift+F10, the Menu key
# again): each time the arrows walk its items, and each item's focus, with its name, reaches the
# screen reader.
click(parts[7])
for opening, key in enumerate(['Menu', 'shift+F10', 'Menu']):
    if opening == 2:
        keys('key', 'ctrl+shift+n')  # Piece numbers on, for the third opening
    focused = []
    checkable = []
    def hear_item(event):
        try:
            if event.detail1 == 1 and event.source is not None and \
                    'menu item' in event.source.getRoleName():
                focused.append(event.source.name)
                state = event.source.getState()
                if event.source.name in ('Piece numbers', 'Piece colours'):
                    checkable.append((event.source.name, event.source.getRoleName(),
                                      state.contains(pyatspi.STATE_CHECKABLE),
                                      state.contains(pyatspi.STATE_CHECKED)))
        except Exception:
            pass
    pyatspi.Registry.registerEventListener(hear_item, 'object:state-changed:focused')
    def walk_menu():
        subprocess.run(['xdotool', 'key', '--delay', '150', key] + ['Down'] * 9 + ['Escape'])
        return False
    GLib.timeout_add(300, walk_menu)
    listen_until(lambda: len(focused) >= 9)  # every item, and the first again
    pyatspi.Registry.deregisterEventListener(hear_item, 'object:state-changed:focused')
    print("menu %d (%s): %s; check items %s" % (opening + 1, key, focused, checkable))
    want = ['Folder: ' + folder, 'Piece numbers', 'Piece colours', 'Copy picture',
            'Save picture as\u2026', 'Open folder', 'Choose folder\u2026']
    check(focused[:7] == want and len(focused) >= 8 and
          focused[7].startswith('Add to test set ('),
          "opening %d (%s): the items heard were %s" % (opening + 1, key, focused))
    # The check items tell their state; Qt 6.4's bridge carries "checked" but not "checkable",
    # and a screen reader says "checked" of a menu item that is.
    numbers_on = opening == 2
    check(sorted(set(checkable)) == [('Piece colours', 'menu item', False, False),
                                     ('Piece numbers', 'menu item', False, numbers_on)],
          "opening %d: the check items told %s" % (opening + 1, checkable))

# The board explored from the keyboard: the arrows, End and Home move the cell cursor, and the
# picture's one child, the cursor's cell, read from the tree, says the cell as qb.out has it.
rows = [line.split() for line in open(os.path.join(folder, 'qb.out')).read().split('\n')
        if line.strip()]
def words(row, column):
    piece = rows[row - 1][column - 1]
    if piece == '0': return 'row %d, column %d: empty' % (row, column)
    size = sum(r.count(piece) for r in rows)
    return 'row %d, column %d: piece %s, %d cells' % (row, column, piece, size)
check(parts[7].getState().contains(pyatspi.STATE_FOCUSED), "the picture lost the focus")
def cell_name():
    return parts[7][0].name if parts[7].childCount == 1 else None
for key, (row, column) in [('Right', (1, 2)), ('End', (1, len(rows[0]))),
                           ('Down', (2, len(rows[0]))), ('Home', (2, 1)), ('Up', (1, 1))]:
    keys('key', key)
    check(until(lambda: cell_name() == words(row, column), 5),
          "after %s the cursor's cell says '%s', not '%s'" % (key, cell_name(), words(row, column)))
# The row key reads the cursor's whole row as qb.out has it; a step past the edge says so.
keys('key', 'r')
check(until(lambda: cell_name() == 'row 1 of %d: %s' % (len(rows), ' '.join(rows[0])), 5),
      "the row key says '%s'" % cell_name())
keys('key', 'Left')
check(until(lambda: cell_name() == 'edge, ' + words(1, 1), 5), "past the edge: '%s'" % cell_name())
keys('key', 'Right', 'Left')
check(until(lambda: cell_name() == words(1, 1), 5), "back on the cell: '%s'" % cell_name())
description = parts[7].description
check(parts[7].name == '2 by 9 board in 6 pieces', "the picture is named '%s'" % parts[7].name)
check(description == words(1, 1), "the picture is described as '%s'" % description)
print("cell cursor: '%s'; the picture described as '%s'" % (cell_name(), description))

# Every action is said in the bar as it is done, a second alike one too: two Ctrl+D and a toggle
# each show the bar anew, which a screen reader speaks.
bar_shown = []
pyatspi.Registry.registerEventListener(hear_bar, 'object:state-changed:showing')
def act():
    subprocess.run(['xdotool', 'key', '--delay', '400', 'ctrl+d', 'ctrl+d', 'ctrl+shift+l'])
    return False
GLib.timeout_add(300, act)
listen_until(lambda: len(bar_shown) >= 3)
pyatspi.Registry.deregisterEventListener(hear_bar, 'object:state-changed:showing')
said = [c.name for c in bar if c is not None and c.getRoleName() == 'label']
check(bar_shown == ['Message'] * 3, "the actions showed the bar as %s" % bar_shown)
check('Piece colours on' in said, "after the toggle the bar says %s" % said)
print("actions said: %s, last %s" % (bar_shown, said))

for f in failures: print("accessibility: " + f, file=sys.stderr)
sys.exit(1 if failures else 0)
