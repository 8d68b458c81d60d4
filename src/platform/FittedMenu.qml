import QtQuick
import QtQuick.Controls.Basic

// A menu as wide as its longest label: the toolkit's menu is 200 points wide whatever its items say, which
// cuts a long label short. It keeps 8 points from the window's edges and only there cuts a label.
Menu {
    id: menu

    margins: 8
    contentWidth: {
        let widest = 0;
        for (let i = 0; i < menu.count; ++i) {
            const item = menu.itemAt(i);
            if (item)
                widest = Math.max(widest, item.implicitWidth);
        }
        return widest;
    }
}
