import QtQuick

SelectCardLayout { phone: false }
