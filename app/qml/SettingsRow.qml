import QtQuick
import QtQuick.Window
import KessaTarn.App

// One setting: its name, its control, and the line that says what it does. A narrow panel puts
// the control under the name.
Item {
    id: row
    property alias label: labelText.text
    property alias help: helpText.text
    default property alias control: holder.data
    // The control's width on a wide panel (the rest is the name's).
    property real controlShare: 0.45
    property real controlHeight: Math.max(72 * u, theme.touchTarget)
    // The pages' unit: on an upright tablet, from a 4:3 part of the window, as the pages'.
    readonly property real u: theme.layoutUnit(Window.width, phoneForm && Window.height > Window.width ? Window.height
                                                              : Math.min(Window.height, Window.width * 0.75))
    readonly property bool narrow: width < 900 * u
    width: parent ? parent.width : 0
    height: (narrow ? labelText.height + 12 * u + holder.height
                    : Math.max(labelText.height, holder.height))
            + (helpText.text.length > 0 ? helpText.height + 8 * u : 0)

    Text {
        id: labelText
        width: row.narrow ? row.width : row.width * (1 - row.controlShare) - 24 * row.u
        y: row.narrow ? 0 : Math.max(0, (holder.height - height) / 2)
        wrapMode: Text.Wrap
        color: theme.text
        font.family: theme.bodyFamily
        font.pixelSize: 34 * row.u
    }
    Item {
        id: holder
        x: row.narrow ? 0 : row.width * (1 - row.controlShare)
        y: row.narrow ? labelText.height + 12 * row.u : 0
        width: row.narrow ? row.width : row.width * row.controlShare
        // Never lower than its control (a switch is 56 high with its padding): a smaller unit
        // would push the control above the row, out of its list's view.
        height: Math.max(row.controlHeight, children.length > 0 ? children[0].implicitHeight : 0)
    }
    Text {
        id: helpText
        objectName: "helpLine"
        anchors.top: row.narrow ? holder.bottom : (labelText.height > holder.height ? labelText.bottom : holder.bottom)
        anchors.topMargin: 8 * row.u
        width: row.width
        visible: text.length > 0
        wrapMode: Text.Wrap
        color: theme.textDim
        font.family: theme.bodyFamily
        font.pixelSize: 28 * row.u
    }
}
