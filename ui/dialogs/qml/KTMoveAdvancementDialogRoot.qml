import QtQuick

TwoListLayout { phone: false }
