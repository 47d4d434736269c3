# SPDX-License-Identifier: MIT
"""A PyQt6 window with the lamp gauge and the vertical label from the Python module
lxgauge: a slider drives the gauge, the label names it.
    PYTHONPATH=<prefix>/lib/python3.X/site-packages python3 gauge_window.py [--grab window.png]"""
import sys

from PyQt6.QtCore import Qt
from PyQt6.QtWidgets import QApplication, QHBoxLayout, QSlider, QWidget

from lxgauge import LXGaugeWidget, LXVertLabelWidget

app = QApplication(sys.argv)
window = QWidget()
window.setWindowTitle("Gauge in Python")
layout = QHBoxLayout(window)

label = LXVertLabelWidget("Tank")
label.setDirection(LXVertLabelWidget.Direction.Up)
label.setEffect(LXVertLabelWidget.Effect.Raised)

gauge = LXGaugeWidget()
gauge.setCaption("Level")
gauge.setCaptionVisible(True)
gauge.setLightShape(LXGaugeWidget.LightShape.Ellipse)
gauge.setLightStyle(LXGaugeWidget.LightStyle.Raised)

slider = QSlider(Qt.Orientation.Horizontal)
slider.setRange(0, 100)
slider.valueChanged.connect(gauge.setValue)
gauge.valueChanged.connect(lambda value: window.setWindowTitle("Gauge in Python: %d" % value))
slider.setValue(60)

layout.addWidget(label)
layout.addWidget(gauge)
layout.addWidget(slider)
window.show()
if "--grab" in sys.argv:
    app.processEvents()
    sys.exit(0 if window.grab().save(sys.argv[sys.argv.index("--grab") + 1]) else 1)
sys.exit(app.exec())
