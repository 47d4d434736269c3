# SPDX-License-Identifier: MIT
"""The installed Python module lxgauge in a PyQt6 program: run with the prefix's site
folder on PYTHONPATH, that folder as the first argument and the property rows the build
wrote (lxgauge_rows.py) as the second. Exits non-zero, saying why, when something is
amiss."""
import sys

from PyQt6.QtCore import QMetaMethod, pyqtSignal
from PyQt6.QtGui import QColor
from PyQt6.QtWidgets import QApplication, QHBoxLayout, QWidget

app = QApplication(sys.argv)

import lxgauge
from lamps import runs
from lxgauge import LXGaugeWidget, LXVertLabelWidget

failures = []


def check(ok, what):
    if not ok:
        failures.append(what)


check(lxgauge.__file__.startswith(sys.argv[1]), "lxgauge comes from " + lxgauge.__file__)


window = QWidget()
layout = QHBoxLayout(window)
label = LXVertLabelWidget("Tank")
label.setDirection(LXVertLabelWidget.Direction.Up)
gauge = LXGaugeWidget()
layout.addWidget(label)
layout.addWidget(gauge)
window.show()
app.processEvents()

values = []
gauge.valueChanged.connect(values.append)
gauge.setValue(60)
picture = gauge.grab().toImage()
check(runs(picture, QColor(0, 255, 0)) == 6, "lit lamps: %d" % runs(picture, QColor(0, 255, 0)))
check(runs(picture, QColor(255, 0, 0)) == 4, "unlit lamps: %d" % runs(picture, QColor(255, 0, 0)))
check(values == [60], "valueChanged: %r" % values)
check(gauge.text() == "60%", "text: " + gauge.text())

gauge.setRange(-2**31, 2**31 - 1)
gauge.setValue(2**31 - 2)
check(values[-1] == 2147483646, "the full 32-bit value: %r" % values[-1])
gauge.setLightShape(LXGaugeWidget.LightShape.Ellipse)
check(gauge.lightShape() == LXGaugeWidget.LightShape.Ellipse, "lightShape: %r" % gauge.lightShape())

# Every property, enum, signal and slot the C++ class declares is wrapped under its name,
# in the class itself (PyQt would otherwise still reach a slot through the meta-object,
# untyped, and a missing wrapper would go unnoticed).
for cls, obj in ((LXGaugeWidget, gauge), (LXVertLabelWidget, label)):
    wrapped = vars(cls)
    meta = cls.staticMetaObject
    for i in range(meta.propertyOffset(), meta.propertyCount()):
        p = meta.property(i)
        name = p.name()
        cap = name[0].upper() + name[1:]
        getters = [g for g in (name, "is" + cap, "has" + cap) if g in wrapped]
        check(getters, "%s.%s has no getter" % (cls.__name__, name))
        if getters and not p.isEnumType():
            check(getattr(obj, getters[0])() == p.read(obj), "%s.%s reads %r" % (cls.__name__, name, p.read(obj)))
        if p.isWritable():
            check("set" + cap in wrapped, "%s.%s has no setter" % (cls.__name__, name))
        if p.isResettable():
            check("reset" + cap in wrapped, "%s.%s has no reset" % (cls.__name__, name))
    for i in range(meta.enumeratorOffset(), meta.enumeratorCount()):
        e = meta.enumerator(i)
        py = getattr(cls, e.name(), None)
        check(py is not None, "%s.%s missing" % (cls.__name__, e.name()))
        for k in range(e.keyCount()):
            member = getattr(py, e.key(k), None) if py else None
            check(member is not None and member.value == e.value(k), "%s.%s.%s" % (cls.__name__, e.name(), e.key(k)))
    for i in range(meta.methodOffset(), meta.methodCount()):
        m = meta.method(i)
        name = bytes(m.name()).decode()
        if m.methodType() in (QMetaMethod.MethodType.Signal, QMetaMethod.MethodType.Slot):
            check(name in wrapped, "%s.%s missing" % (cls.__name__, name))
        if m.methodType() == QMetaMethod.MethodType.Signal:
            check(isinstance(wrapped.get(name), pyqtSignal), "%s.%s is no signal" % (cls.__name__, name))


# Every property row (widgets/Properties.h) in the module: the class lists the rows'
# properties in their order, wraps the members each row names, and a new object reads
# each row's default through its Python getter.
rows = {}
with open(sys.argv[2]) as f:
    exec(f.read(), rows)


def default_of(cls, text):
    """A row's default as C++ spells it, in Python; None where it follows the palette or font."""
    if text == "lxw::Followed{}":
        return None
    if text.startswith("F::"):
        for name in dir(cls):
            member = getattr(getattr(cls, name), text[3:], None)
            if member is not None and type(member).__name__ == name:
                return member
        raise KeyError(text)
    text = text.replace("QStringLiteral(", "(").replace("QString()", "''")
    return eval(text.replace("true", "True").replace("false", "False"), {"QColor": QColor})


for cls, obj in ((LXGaugeWidget, LXGaugeWidget()), (LXVertLabelWidget, LXVertLabelWidget())):
    own = [r for r in rows["ROWS"] if r[0] == cls.__name__]
    meta = cls.staticMetaObject
    listed = [meta.property(i).name() for i in range(meta.propertyOffset(), meta.propertyCount())]
    check(listed == [r[2] for r in own], "%s lists %r" % (cls.__name__, listed))
    wrapped = vars(cls)
    for _, kind, name, getter, setter, reset, notify, default in own:
        for member in (getter, setter, reset, notify):
            check(member == "_" or member in wrapped, "%s.%s: %s is not wrapped" % (cls.__name__, name, member))
        if notify != "_":
            check(isinstance(wrapped.get(notify), pyqtSignal), "%s.%s is no signal" % (cls.__name__, notify))
        expected = default_of(cls, default)
        if expected is not None and getter in wrapped:
            got = getattr(obj, getter)()
            check(got == expected, "%s.%s is %r by default, not %r" % (cls.__name__, name, got, expected))

if failures:
    print("\n".join(failures))
    sys.exit(1)
print("ok")
