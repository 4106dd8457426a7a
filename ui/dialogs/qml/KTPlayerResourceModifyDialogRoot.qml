import QtQuick

SpiritToWildLayout { phone: false }
