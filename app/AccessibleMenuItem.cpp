/*
 * Answers accessibility queries for one checkable menu action, reading its text, place and state
 * from the menu and the action at each call instead of keeping copies. Both are held through
 * QPointer, so either may be destroyed first; isValid then turns false and the text, place, state
 * and action queries give empty answers. Toggling goes by name: actionNames offers the toggle
 * while the action is enabled, and doAction takes that same name under the same condition.
 */
#include "app/AccessibleMenuItem.h"

#include <QWidget>

namespace quembly {

AccessibleCheckItem::AccessibleCheckItem(QMenu* menu, QAction* action)
    : menu_(menu), action_(action) {}

bool AccessibleCheckItem::isValid() const {
  return menu_ != nullptr && action_ != nullptr;
}

QObject* AccessibleCheckItem::object() const {
  return action_;
}

QWindow* AccessibleCheckItem::window() const {
  return menu_ != nullptr ? menu_->windowHandle() : nullptr;
}

QAccessibleInterface* AccessibleCheckItem::childAt(int, int) const {
  return nullptr;
}

QAccessibleInterface* AccessibleCheckItem::parent() const {
  return QAccessible::queryAccessibleInterface(menu_);
}

QAccessibleInterface* AccessibleCheckItem::child(int) const {
  return nullptr;
}

int AccessibleCheckItem::childCount() const {
  return 0;
}

int AccessibleCheckItem::indexOfChild(const QAccessibleInterface*) const {
  return -1;
}

QString AccessibleCheckItem::text(QAccessible::Text t) const {
  if (!isValid()) return {};
  switch (t) {
    case QAccessible::Name:
      return action_->text();  // the window's items carry no mnemonic
    case QAccessible::Accelerator:
      return action_->shortcut().toString(QKeySequence::NativeText);
    case QAccessible::Description:
      // QAction::toolTip falls back to the action's text when none was set, so an equal tooltip is
      // dropped; a reader would otherwise get the name a second time as the description.
      return action_->toolTip() == action_->text() ? QString() : action_->toolTip();
    default:
      return {};
  }
}

void AccessibleCheckItem::setText(QAccessible::Text, const QString&) {}

QRect AccessibleCheckItem::rect() const {
  if (!isValid()) return {};
  // actionGeometry is in the menu's own coordinates and accessibility wants the screen's: an item
  // at (0, 24) in a menu placed at (100, 200) gives (100, 224).
  const QRect inMenu = menu_->actionGeometry(action_);
  return QRect(menu_->mapToGlobal(inMenu.topLeft()), inMenu.size());
}

QAccessible::Role AccessibleCheckItem::role() const {
  return QAccessible::MenuItem;
}

QAccessible::State AccessibleCheckItem::state() const {
  QAccessible::State state;
  if (!isValid()) return state;
  state.checkable = true;
  state.checked = action_->isChecked();
  state.focusable = true;
  state.disabled = !action_->isEnabled();
  state.invisible = !menu_->isVisible() || !action_->isVisible();
  state.focused = menu_->isVisible() && menu_->activeAction() == action_;
  return state;
}

void* AccessibleCheckItem::interface_cast(QAccessible::InterfaceType type) {
  // The cast picks the second base: the pointer travels as void* and the caller reads it as a
  // QAccessibleActionInterface, so a plain `this` could point at the wrong part of the object.
  if (type == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface*>(this);
  return nullptr;
}

QStringList AccessibleCheckItem::actionNames() const {
  if (!isValid() || !action_->isEnabled()) return {};
  return {toggleAction()};
}

void AccessibleCheckItem::doAction(const QString& name) {
  if (!isValid() || !action_->isEnabled() || name != toggleAction()) return;
  action_->trigger();
}

QStringList AccessibleCheckItem::keyBindingsForAction(const QString& name) const {
  if (!isValid() || name != toggleAction() || action_->shortcut().isEmpty()) return {};
  return {action_->shortcut().toString(QKeySequence::NativeText)};
}

// An action can sit in several widgets; those that are not a QMenu are passed over and the first
// menu found wins. `action` must not be null.
QMenu* MenuOf(QAction* action) {
  for (QObject* shown : action->associatedObjects()) {
    if (auto* menu = qobject_cast<QMenu*>(shown)) return menu;
  }
  return nullptr;
}

}  // namespace quembly
