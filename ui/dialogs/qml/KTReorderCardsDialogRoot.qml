import QtQuick

ReorderLayout { phone: false }
