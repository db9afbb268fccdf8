// The application's one place for errors that leave an event handler: it writes them to stderr
// and shows them to the user, and the window goes on working. No exception crosses Qt's event
// loop: every handler runs inside Guard.
#pragma once

#include <QString>
#include <exception>
#include <functional>

namespace quembly {

// What the user is shown for an error.
struct ExceptionReport {
  QString title;    // the program file's name
  QString message;  // the error's message, with a "." added when it ends in a letter or digit
  QString details;  // for a file error: its full path, the system's description and the code
};

// The report for `error`, titled `programName`.
[[nodiscard]] ExceptionReport MakeExceptionReport(std::exception_ptr error,
                                                  const QString& programName);

// Shows `report` in a modal message box with the error icon and one OK button.
void ShowMessageBox(const ExceptionReport& report);

class TApplication {
 public:
  using ShowReport = std::function<void(const ExceptionReport&)>;

  // `show` presents each report to the user; tests hand in one that only records.
  explicit TApplication(ShowReport show = ShowMessageBox);

  // Reports `error` on stderr and through the show step.
  void HandleException(std::exception_ptr error) const;

  // Runs one event handler; whatever it throws goes to HandleException instead of further.
  template <typename Handler>
  void Guard(Handler&& handler) const noexcept {
    try {
      handler();
    } catch (...) {
      HandleException(std::current_exception());
    }
  }

 private:
  ShowReport show_;
};

}  // namespace quembly
