import QtQuick

BurrowWyrmLayout { phone: false }
