// SPDX-License-Identifier: MIT
import QtQuick
import QtQuick.Window
import LXGauge

Window {
    id: window
    objectName: "window"
    width: column.implicitWidth + 24
    height: column.implicitHeight + 24
    visible: true
    title: qsTr("Gauge in Qt Quick")

    Column {
        id: column
        x: 12
        y: 12
        spacing: 8

        Row {
            spacing: 8

            LXVertLabel {
                text: qsTr("Tank")
                direction: LXVertLabel.Up
                effect: LXVertLabel.Raised
            }

            LXGauge {
                id: gauge
                objectName: "gauge"
                caption: qsTr("Level")
                captionVisible: true
                lightShape: LXGauge.Ellipse
                lightStyle: LXGauge.Raised
                value: 60
            }
        }

        Text {
            text: qsTr("%1 of %2..%3 (%4)").arg(gauge.value).arg(gauge.minimum).arg(gauge.maximum).arg(gauge.text)
        }
    }
}
