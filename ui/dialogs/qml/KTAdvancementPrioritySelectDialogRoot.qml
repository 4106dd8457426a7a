import QtQuick

PriorityLayout { phone: false }
