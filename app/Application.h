// The application's one place for errors that leave an event handler: it writes them to stderr
// and shows them to the user, and the window goes on working. No exception crosses Qt's event
// loop: every handler runs inside Guard. Reports never pile up: one box at a time, on the
// window, and only once the window is on screen.
#pragma once

#include <exception>
#include <functional>
#include <optional>

#include <QPointer>
#include <QString>
#include <QWidget>

namespace quembly {

// What the user is shown for an error.
struct ExceptionReport {
  QString title;    // the window's title, or the program file's name before there is a window
  QString message;  // the error's message, with a "." added when it ends in a letter or digit
  QString summary;  // for a file error, one line: its full path and the system's text
  QString details;  // for a file error: its full path, the system's description and the code
};

// The report for `error`, titled `programName`.
[[nodiscard]] ExceptionReport MakeExceptionReport(std::exception_ptr error,
                                                  const QString& programName);

// Shows `report` in a message box on `owner` (centred on it) with the error icon and one OK
// button, and returns when it is closed.
void ShowMessageBox(const ExceptionReport& report, QWidget* owner);

class TApplication {
 public:
  using ShowReport = std::function<void(const ExceptionReport&, QWidget* owner)>;

  // `show` presents each report to the user and returns once the user has seen it; tests hand
  // in one that only records.
  explicit TApplication(ShowReport show = ShowMessageBox);

  // The window that reports belong to; until it is on screen they wait (see ShowWaiting).
  void SetOwner(QWidget* owner) { owner_ = owner; }

  // Reports `error` on stderr and, unless a report is already being shown or one waits,
  // through the show step.
  void HandleException(std::exception_ptr error);
  // Reports `error` on stderr only, and gives the report, for the window to show in its own way.
  ExceptionReport Note(std::exception_ptr error);

  // Shows the report that waited for the window, if there is one; the window calls it once it
  // is on screen.
  void ShowWaiting();

  // Runs one event handler; whatever it throws goes to HandleException instead of further.
  template <typename Handler>
  void Guard(Handler&& handler) noexcept {
    try {
      handler();
    } catch (...) {
      HandleException(std::current_exception());
    }
  }

 private:
  void Show(const ExceptionReport& report);

  ShowReport show_;
  QPointer<QWidget> owner_;
  bool showing_ = false;
  std::optional<ExceptionReport> waiting_;
};

}  // namespace quembly
