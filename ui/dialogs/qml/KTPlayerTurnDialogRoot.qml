import QtQuick

TurnLayout { phone: false }
