// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/TAcessivelArea.h"

#include <QMenu>

namespace {
// Null until the first Instala, which also guards against installing the factory twice. Only the
// pointer is kept, so the string must stay valid.
const char *nomeDoMenu = nullptr;

// Qt asks this factory for each object. Returning null leaves the object with Qt's default
// interface.
QAccessibleInterface *Fabrica(const QString &classe, QObject *objeto)
{
    // Only a plain widget: the album area is one.
    auto *area = classe == QLatin1String("QWidget") ? qobject_cast<QWidget *>(objeto) : nullptr;
    if (!area || !nomeDoMenu)
        return nullptr;
    // Searches only the area's direct children by the installed name. Without such a menu, the
    // widget keeps the default interface.
    auto *menu = area->findChild<QMenu *>(QLatin1String(nomeDoMenu), Qt::FindDirectChildrenOnly);
    return menu ? new TAcessivelArea(area, menu) : nullptr;
}
} // namespace

TAcessivelArea::TAcessivelArea(QWidget *area, QMenu *menu) : QAccessibleWidget(area), m_menu(menu) {}

void TAcessivelArea::Instala(const char *nomeMenu)
{
    if (nomeDoMenu)
        return;
    nomeDoMenu = nomeMenu;
    QAccessible::installFactory(Fabrica);
}

int TAcessivelArea::childCount() const
{
    // The menu is one extra last child. QPointer becomes null if the menu is deleted, and the
    // count then falls back to the widget's own children.
    return QAccessibleWidget::childCount() + (m_menu ? 1 : 0);
}

QAccessibleInterface *TAcessivelArea::child(int indice) const
{
    // The index just past the widget's own children is the menu: with 3 children, indices 0 to 2
    // go to the base class and 3 goes to the menu.
    if (m_menu && indice == QAccessibleWidget::childCount())
        return QAccessible::queryAccessibleInterface(m_menu);
    return QAccessibleWidget::child(indice);
}

int TAcessivelArea::indexOfChild(const QAccessibleInterface *filho) const
{
    // The inverse of child: the menu reports the slot just past the widget's own children.
    if (m_menu && filho && filho->object() == m_menu)
        return QAccessibleWidget::childCount();
    return QAccessibleWidget::indexOfChild(filho);
}
