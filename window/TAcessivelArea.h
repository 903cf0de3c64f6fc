// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessibleWidget>
#include <QPointer>

class QMenu;

// The album area as a screen reader sees it: its own widgets and, after
// them, the card's popup menu. Qt leaves a popup menu out of its parent's
// children, so a menu shown from the album would be found nowhere in the
// tree.
class TAcessivelArea : public QAccessibleWidget
{
public:
    TAcessivelArea(QWidget *area, QMenu *menu);

    // Makes every widget holding a direct child menu named `nomeMenu` use
    // this interface. Once per program; before the area is first asked for.
    static void Instala(const char *nomeMenu);

    int childCount() const override;
    QAccessibleInterface *child(int indice) const override;
    int indexOfChild(const QAccessibleInterface *filho) const override;

private:
    QPointer<QMenu> m_menu;
};
