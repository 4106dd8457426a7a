import QtQuick

Item {
    objectName: "broken"
    width: 10 +
}
