// What a screen reader is told of a check item of a menu: its name, its shortcut, its place, and
// its state, checkable and checked or not. The toolkit's own menu items tell the first three but
// no check state, so the window's check items are described by this one.
#pragma once

#include <QAccessibleActionInterface>
#include <QAccessibleInterface>
#include <QAction>
#include <QMenu>
#include <QPointer>

namespace quembly {

class AccessibleCheckItem final : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  // The item of `action` in `menu`; `action` must be checkable.
  AccessibleCheckItem(QMenu* menu, QAction* action);

  bool isValid() const override;
  QObject* object() const override;
  QWindow* window() const override;
  QAccessibleInterface* childAt(int x, int y) const override;
  QAccessibleInterface* parent() const override;
  QAccessibleInterface* child(int index) const override;
  int childCount() const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QString text(QAccessible::Text t) const override;
  void setText(QAccessible::Text t, const QString& text) override;
  QRect rect() const override;
  QAccessible::Role role() const override;
  QAccessible::State state() const override;
  void* interface_cast(QAccessible::InterfaceType type) override;

  QStringList actionNames() const override;
  void doAction(const QString& name) override;
  QStringList keyBindingsForAction(const QString& name) const override;

 private:
  QPointer<QMenu> menu_;
  QPointer<QAction> action_;
};

// The menu `action` is an item of, if any: where its check item is shown.
[[nodiscard]] QMenu* MenuOf(QAction* action);

}  // namespace quembly
