import QtQuick

Item {
    objectName: "plain"
}
