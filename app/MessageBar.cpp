#include "app/MessageBar.h"

#include <algorithm>

#include <QAccessible>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QStyle>

namespace quembly {

MessageBar::MessageBar(QWidget* parent) : QFrame(parent) {
  setFrameShape(QFrame::StyledPanel);
  setAutoFillBackground(true);
  setAccessibleName(QStringLiteral("Message"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(6, 3, 3, 3);
  icon_ = new QLabel(this);
  text_ = new QLabel(this);
  text_->setTextFormat(Qt::PlainText);
  // Cut to its room, never widening the bar past the window.
  text_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  text_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  choose_ = new QPushButton(QString::fromUtf8("Choose folder\u2026"), this);
  details_ = new QPushButton(QStringLiteral("Details"), this);
  // Return presses a focused button as Space does.
  choose_->setAutoDefault(true);
  details_->setAutoDefault(true);
  close_ = new QToolButton(this);
  close_->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
  close_->setAccessibleName(QStringLiteral("Close the message"));
  close_->setAutoRaise(true);
  // The buttons are pressed with the pointer or reached with Tab; showing the bar moves no focus.
  for (QWidget* button : {static_cast<QWidget*>(choose_), static_cast<QWidget*>(details_),
                          static_cast<QWidget*>(close_)}) {
    button->setFocusPolicy(Qt::TabFocus);
  }
  row->addWidget(icon_);
  row->addWidget(text_, 1);
  row->addWidget(choose_);
  row->addWidget(details_);
  row->addWidget(close_);
  connect(choose_, &QPushButton::clicked, this, [this] {
    if (ChooseFolder) ChooseFolder();
  });
  connect(details_, &QPushButton::clicked, this,
          [this] { QMessageBox::information(this, window()->windowTitle(), detailText_); });
  connect(close_, &QToolButton::clicked, this, &QWidget::hide);
  hide();
}

void MessageBar::ShowReport(const ExceptionReport& report) {
  // A report without a summary falls back to its message, but is still passed on as a file error,
  // so HideNote leaves it standing.
  Show(report.summary.isEmpty() ? report.message : report.summary, report.details, true, true);
}

void MessageBar::ShowText(const QString& text) {
  if (ShowsFileError()) return AddUnderFileError(text);
  Show(text, QString(), false, true);
}

void MessageBar::ShowDone(const QString& text) {
  if (ShowsFileError()) return AddUnderFileError(text);
  Show(text, QString(), false, false);
}

void MessageBar::AddUnderFileError(const QString& text) {
  // A file error that still holds keeps its line, its icon, its Details and its Choose folder…;
  // the note comes under it.
  SetText(fileErrorText_ + QLatin1Char('\n') + text);
  QAccessibleEvent said(this, QAccessible::Alert);
  QAccessible::updateAccessibility(&said);
}

void MessageBar::SetText(const QString& text) {
  fullText_ = text;
  // A screen reader reads the whole, whatever the screen has room for.
  text_->setAccessibleName(text);
  text_->setToolTip(detailText_.isEmpty() ? text : text + QStringLiteral("\n\n") + detailText_);
  Elide();
}

void MessageBar::Elide() {
  // The room the label has once the buttons are placed: the text may take no more, so that
  // the buttons stay on screen and the cut shows as an ellipsis.
  text_->setMinimumWidth(0);
  const int room = std::max(1, text_->width());
  QStringList lines = fullText_.split(QLatin1Char('\n'));
  for (QString& line : lines)
    line = text_->fontMetrics().elidedText(line, Qt::ElideRight, room);
  text_->setText(lines.join(QLatin1Char('\n')));
}

void MessageBar::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  Elide();
}

void MessageBar::HideNote() {
  // Hides the bar only when no error text is stored; a note under an error stays with it.
  if (fileErrorText_.isEmpty()) hide();
}

void MessageBar::Show(const QString& text, const QString& details, bool fileError, bool warning) {
  // A file error that repeats as the user types stays as it is, said once.
  const bool repeated = fileError && isVisible() && fileErrorText_ == text;
  fileErrorText_ = fileError ? text : QString();
  const QStyle::StandardPixmap icon =
      warning ? QStyle::SP_MessageBoxWarning : QStyle::SP_MessageBoxInformation;
  icon_->setPixmap(style()->standardIcon(icon).pixmap(16, 16));
  icon_->setAccessibleName(warning ? QStringLiteral("Warning") : QStringLiteral("Information"));
  detailText_ = details;
  details_->setVisible(!details.isEmpty());
  choose_->setVisible(fileError);
  SetText(text);
  if (repeated) return;
  // Shown anew even where it showed already, so that a screen reader hears a second message
  // alike (a second "added ... to cases.txt") as it heard the first.
  if (isVisible()) hide();
  show();
  raise();
  // A screen reader says the new message as it comes.
  QAccessibleEvent said(this, QAccessible::Alert);
  QAccessible::updateAccessibility(&said);
}

}  // namespace quembly
