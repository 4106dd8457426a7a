import QtQuick

// The one title font of the game (the theme's title family, bold), in the theme's gold.
Text {
    color: palette.light
    font.family: "Noto Serif"
    font.bold: true
    font.pixelSize: 40
    horizontalAlignment: Text.AlignHCenter
    wrapMode: Text.WordWrap
}
