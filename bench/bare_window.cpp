// The least a Qt window can do for the window benchmark: three boxes, and on every change of
// a box and every resize the same two files written and renamed into the folder given by
// --dir, with no board built or drawn. Timed as the program's window is, it shows what the X
// server and Qt's event path take before a window's own work starts.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include <QApplication>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>

namespace {

std::string folder = ".";

// A 100 by 100 board's answer is some 47 KB; its input is one short line.
const std::string kAnswer(47000, '1');
const std::string kInput = "100 100\n5000\n";

void Put(const std::string& name, const std::string& bytes) {
  const std::string temporary = folder + "/." + name + ".bare", target = folder + "/" + name;
  const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0 || write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) ||
      close(fd) != 0 || rename(temporary.c_str(), target.c_str()) != 0) {
    std::perror(temporary.c_str());
  }
}

void PutBoth() {
  Put("qb.out", kAnswer);
  Put("qb.in", kInput);
}

class BareWindow : public QWidget {
 protected:
  void resizeEvent(QResizeEvent*) override { PutBoth(); }
};

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::string(argv[i]) == "--dir") folder = argv[i + 1];
  }
  BareWindow window;
  window.setWindowTitle(QStringLiteral("Quembly"));
  auto* layout = new QVBoxLayout(&window);
  QLineEdit* first = nullptr;
  for (int i = 0; i < 3; ++i) {
    auto* box = new QLineEdit;
    layout->addWidget(box);
    QObject::connect(box, &QLineEdit::textChanged, [] { PutBoth(); });
    if (first == nullptr) first = box;
  }
  layout->addStretch(1);
  first->setFocus();
  window.resize(833, 500);
  window.show();
  return QApplication::exec();
}
