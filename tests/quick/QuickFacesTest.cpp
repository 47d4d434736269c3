// SPDX-License-Identifier: MIT
// The Qt Quick items beside the widgets: the same properties under the same names, types
// and defaults, the same rules for what is written, the same size, the same pixels, and
// what assistive technology is told. The items are rendered by Qt Quick's software
// renderer in an offscreen window.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QMetaProperty>
#include <QPainter>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <climits>
#include <cmath>
#include <optional>
#include <set>

#include "LXGauge/LXGaugeWidget.h"
#include "LXGauge/LXVertLabelWidget.h"
#include "LXGaugeItem.h"
#include "LXVertLabelItem.h"
#include "widgets/Faces.h"
#include "widgets/WidgetTestSupport.h"

namespace {

// The comma expression runs qputenv while the file's globals are initialised, so the variable is
// in place before a test opens a window: Qt Quick reads it when it sets up its scene graph. The
// constant only carries that call.
const bool gSoftwareScene = (qputenv("QT_QUICK_BACKEND", "software"), true);

// The properties a class declares itself (not its bases'), by name.
std::map<std::string, QMetaProperty> OwnProperties(const QMetaObject& meta) {
    // Counting from propertyOffset() leaves out what the base classes declare. The map sorts by
    // name, so declaration order is lost here; EveryFace walks the indexes itself to check it.
    std::map<std::string, QMetaProperty> out;
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) out[meta.property(i).name()] = meta.property(i);
    return out;
}

// An enum's value compares by number, whichever class declares the enum.
QVariant Comparable(const QMetaProperty& p, const QVariant& v) { return p.isEnumType() ? QVariant(v.toInt()) : v; }

// Factories instead of objects: nothing is built while the parameters are listed, and each test
// gets fresh faces still at their defaults. The caller owns what they return.
struct FacePair {
    const char* name;
    std::function<QWidget*()> widget;
    std::function<QQuickItem*()> item;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the name in its messages
// instead of the bytes of the struct.
void PrintTo(const FacePair& pair, std::ostream* os) { *os << pair.name; }

class SameFaces : public ::testing::TestWithParam<FacePair> {};

// The check runs one way, from the widget's properties to the item's. A property only the item has
// passes here; EveryFace reports it unless it is listed in that face's extras.
TEST_P(SameFaces, TheItemHasEveryPropertyOfTheWidgetWithItsTypeAndDefault) {
    std::unique_ptr<QWidget> widget(GetParam().widget());
    std::unique_ptr<QQuickItem> item(GetParam().item());
    const auto ours = OwnProperties(*widget->metaObject());
    const auto theirs = OwnProperties(*item->metaObject());
    // Guards the loop below, which would pass without checking anything if the list came back
    // empty.
    ASSERT_GE(ours.size(), 10u);
    for (const auto& [name, p] : ours) {
        SCOPED_TRACE(name);
        const auto it = theirs.find(name);
        ASSERT_NE(it, theirs.end());
        const QMetaProperty& q = it->second;
        // Each face may declare an enum of its own, whose meta type then differs from the other's,
        // so enums are matched by name, keys and numbers instead.
        if (p.isEnumType()) {
            ASSERT_TRUE(q.isEnumType());
            const QMetaEnum a = p.enumerator(), b = q.enumerator();
            EXPECT_STREQ(a.name(), b.name());
            // Must stop the test on a mismatch, because the loop below uses the same k for both
            // enums.
            ASSERT_EQ(a.keyCount(), b.keyCount());
            for (int k = 0; k < a.keyCount(); ++k) {
                EXPECT_STREQ(a.key(k), b.key(k));
                EXPECT_EQ(a.value(k), b.value(k));
            }
        } else {
            EXPECT_EQ(p.metaType(), q.metaType());
        }
        EXPECT_EQ(p.isWritable(), q.isWritable());
        EXPECT_EQ(p.isResettable(), q.isResettable());
        EXPECT_EQ(Comparable(p, p.read(widget.get())), Comparable(q, q.read(item.get())));
    }
}

// Writes, by property name, applied to both faces in order.
struct Writes {
    const char* what;
    // Order matters, and a property may appear twice: a valid colour followed by an invalid one
    // shows that the first one stays.
    std::vector<std::pair<const char*, QVariant>> steps;
};

// No expected results are listed; the widget's state after the same steps is the expectation.
// 70000 does not fit in 16 bits: plain narrowing would make it 4464, so a face that wrapped where
// the other clamps would show up. Enum values are passed as int because both faces must accept the
// same number, including numbers their enums lack.
const Writes kGaugeWrites[] = {
    {"value clamped to the range", {{"value", 500}}},
    {"value below the range", {{"minimum", 10}, {"value", -7}}},
    {"a minimum above the maximum takes it along", {{"value", 50}, {"minimum", 300}}},
    {"a maximum below the minimum takes it along", {{"maximum", -20}}},
    {"the ends of the 32-bit range", {{"maximum", INT_MAX}, {"minimum", INT_MAX}, {"value", INT_MIN}}},
    {"counts below one and lengths below one",
     {{"lightCount", 0}, {"lightLength", -3}, {"lightSpacing", -1}, {"bevelWidth", 0}}},
    {"16-bit clamp first", {{"lightCount", 70000}, {"captionSpacing", -70000}, {"percentSpacing", 9}}},
    {"shapes and styles",
     {{"lightShape", int(LXGaugeWidget::Arrow)},
      {"lightStyle", int(LXGaugeWidget::Lowered)},
      {"captionStyle", int(LXGaugeWidget::Raised)},
      {"innerBevel", int(LXGaugeWidget::LoweredBevel)}}},
    {"an invalid colour is ignored", {{"onColor", QColor(1, 2, 3)}, {"onColor", QColor()}, {"offColor", QColor()}}},
    {"numbers the enums lack",
     {{"lightShape", int(LXGaugeWidget::Ellipse)}, {"lightShape", 10}, {"lightStyle", 3}, {"innerBevel", -1}}},
    {"a long caption is cut", {{"caption", QString(300, u'x')}, {"captionVisible", true}, {"percentVisible", false}}},
};

// As with the gauge, the widget supplies the expected result. 40000 is above the 16-bit maximum of
// 32767, and -70000 is below the minimum of -32768.
const Writes kLabelWrites[] = {
    {"text, direction, effect",
     {{"text", "Tank"}, {"direction", int(LXVertLabelWidget::Up)}, {"effect", int(LXVertLabelWidget::Lowered)}}},
    {"shadow",
     {{"shadow", true},
      {"shadowColor", QColor(9, 8, 7)},
      {"shadowColor", QColor()},
      {"shadowOffset", -70000},
      {"shadowSide", int(LXVertLabelWidget::Left)}}},
    {"squeeze and transparency", {{"squeeze", 40000}, {"transparent", false}}},
    {"a long text is cut", {{"text", QString(400, u'y')}}},
    {"numbers the enums lack", {{"direction", int(LXVertLabelWidget::Up)}, {"direction", 4}, {"effect", -1}}},
};

// Compares every property the widget declares, not just the written ones, so side effects count
// too, such as a minimum that moves the maximum. A failed ASSERT leaves only this function; the
// caller goes on with its size checks and the next entry.
void ExpectSameAfter(QObject& widget, QObject& item, const Writes& writes) {
    SCOPED_TRACE(writes.what);
    for (const auto& [name, value] : writes.steps) {
        // setProperty() returns true when the property exists and the value converts, even if the
        // setter then corrects or ignores it. This catches a misspelt name, not a refused value.
        ASSERT_TRUE(widget.setProperty(name, value)) << name;
        ASSERT_TRUE(item.setProperty(name, value)) << name;
    }
    for (const auto& [name, p] : OwnProperties(*widget.metaObject())) {
        // If the item lacks the property, the index is -1 and the QMetaProperty is invalid;
        // reading it gives an invalid QVariant, so the comparison fails instead of crashing.
        const QMetaProperty q = item.metaObject()->property(item.metaObject()->indexOfProperty(name.c_str()));
        EXPECT_EQ(Comparable(p, p.read(&widget)), Comparable(q, q.read(&item))) << name;
    }
}

TEST(SameRules, TheGaugeItemCorrectsWhatIsWrittenAsTheWidgetDoes) {
    for (const Writes& w : kGaugeWrites) {
        // A new pair for each entry, so that a range or count corrected by one entry does not leak
        // into the next.
        LXGaugeWidget widget;
        LXGaugeItem item;
        ExpectSameAfter(widget, item, w);
        // An item has no sizeHint(); its implicit size plays that part and has to follow the
        // writes just made, such as a changed lamp count or caption.
        EXPECT_EQ(item.implicitWidth(), widget.sizeHint().width()) << w.what;
        EXPECT_EQ(item.implicitHeight(), widget.sizeHint().height()) << w.what;
    }
}

TEST(SameRules, TheLabelItemCorrectsWhatIsWrittenAsTheWidgetDoes) {
    for (const Writes& w : kLabelWrites) {
        LXVertLabelWidget widget;
        LXVertLabelItem item;
        ExpectSameAfter(widget, item, w);
        EXPECT_EQ(item.implicitWidth(), widget.sizeHint().width()) << w.what;
        EXPECT_EQ(item.implicitHeight(), widget.sizeHint().height()) << w.what;
    }
}

// The last argument turns each name into the test's suffix, so names must be unique and contain
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Faces, SameFaces,
    ::testing::Values(FacePair{"Gauge", [] { return new LXGaugeWidget; }, [] { return new LXGaugeItem; }},
                      FacePair{"VertLabel", [] { return new LXVertLabelWidget; }, [] { return new LXVertLabelItem; }}),
    [](const auto& row) { return std::string(row.param.name); });

// ---- Every face against the property rows (widgets/Properties.h) ----------------------------

// A row as a face's meta-object should show it.
struct Row {
    // These hold the spelling of the macro arguments. The test below tells two kinds apart: RO is
    // read-only and RWR can also be reset; other kinds are taken as writable without a reset.
    std::string kind, name, getter, setter, reset, notify;
    QMetaType type;
    std::optional<QVariant> byDefault;  // nothing: follows the palette or the font
};

// T is the property's type and D whatever type the row's default has. Followed gives nothing, as
// there is no fixed value to compare. Enums become int, matching how the test reduces the value it
// reads. Everything else is converted to T first, so that the QVariant holds the property's type
// and not, say, a string literal's.
template <class T, class D>
std::optional<QVariant> DefaultOf(const D& d) {
    if constexpr (std::is_same_v<D, lxw::Followed>) {
        return std::nullopt;
    } else if constexpr (std::is_enum_v<T>) {
        return QVariant(static_cast<int>(d));
    } else {
        return QVariant::fromValue(T(d));
    }
}

// The rows name enum types without a class. This alias makes the name mean the enum of the face F,
// so one table yields the widget's types for the widget and the item's types for the item.
#define LX_TEST_ALIAS(Enum, Model, VALUES) using Enum = typename F::Enum;
// The trailing comma lets the expanded rows form one braced list. The arguments pass, model and
// doc are not used here.
#define LX_TEST_ROW(kind, name, Type, pass, get, set, reset, notify, deflt, model, doc) \
    Row{#kind, #name, #get, #set, #reset, #notify, QMetaType::fromType<Type>(), DefaultOf<Type>(deflt)},
#define LX_TEST_KEY(face, model) #face,
// VALUES is itself a macro that takes a macro: handing it LX_TEST_KEY expands to the quoted key
// names in their declared order.
#define LX_TEST_ENUM(Enum, Model, VALUES) {#Enum, {VALUES(LX_TEST_KEY)}},

using EnumKeys = std::vector<std::pair<std::string, std::vector<std::string>>>;

template <class F>
std::vector<Row> GaugeRows() {
    // Must come before the return statement, whose rows use these aliases as types.
    LX_GAUGE_ENUMS(LX_TEST_ALIAS)
    return {LX_GAUGE_PROPERTIES(LX_TEST_ROW)};
}
template <class F>
std::vector<Row> VertLabelRows() {
    LX_VERTLABEL_ENUMS(LX_TEST_ALIAS)
    return {LX_VERTLABEL_PROPERTIES(LX_TEST_ROW)};
}
// Keys are plain strings that do not depend on the face, so one list serves both widget and item.
const EnumKeys kGaugeEnums = {LX_GAUGE_ENUMS(LX_TEST_ENUM)};
const EnumKeys kVertLabelEnums = {LX_VERTLABEL_ENUMS(LX_TEST_ENUM)};

struct Face {
    const char* name;
    std::function<QObject*()> make;
    std::vector<Row> rows;
    EnumKeys enums;
    // What a face has beyond the rows: the items show as properties what the widgets
    // offer as functions (percentDone, litCount) or inherit from QWidget (font).
    std::set<std::string> extras;
};

void PrintTo(const Face& face, std::ostream* os) { *os << face.name; }

class EveryFace : public ::testing::TestWithParam<Face> {};

// First the list of names and its order, then each row's type, access, signal, slots and default,
// then the enums. Only the meta-object is asked, apart from reading defaults from an object nobody
// has written to.
TEST_P(EveryFace, ListsTheRowsInOrderWithTheirTypesMembersSignalsAndDefaults) {
    const Face& face = GetParam();
    std::unique_ptr<QObject> object(face.make());
    const QMetaObject& meta = *object->metaObject();
    std::vector<std::string> listed;
    // Indexes follow the order of declaration, which OwnProperties would lose. Extras are skipped
    // here, so any other property without a row makes the lists differ.
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i)
        if (!face.extras.count(meta.property(i).name())) listed.push_back(meta.property(i).name());
    std::vector<std::string> declared;
    for (const Row& row : face.rows) declared.push_back(row.name);
    EXPECT_EQ(listed, declared);  // the order matters: ranges before the values inside them

    for (const Row& row : face.rows) {
        SCOPED_TRACE(row.name);
        const int index = meta.indexOfProperty(row.name.c_str());
        // indexOfProperty() searches base classes as well. An index below the offset means the
        // name was found only in a base class, which does not count as declared by the face.
        ASSERT_GE(index, meta.propertyOffset());
        const QMetaProperty p = meta.property(index);
        EXPECT_EQ(p.metaType(), row.type) << p.metaType().name() << " vs " << row.type.name();
        EXPECT_EQ(p.isWritable(), row.kind != "RO");
        EXPECT_EQ(p.isResettable(), row.kind == "RWR");
        // The getters are checked at compile time (widgets/Faces.h); the slots are here.
        if (row.kind != "RO") {
            EXPECT_EQ(p.notifySignal().name().toStdString(), row.notify);
            // Slots are looked up by their full normalised signature: a setter setValue for an int
            // property is sought as setValue(int). A method that is not declared as a slot is not
            // found.
            const QByteArray setter =
                QMetaObject::normalizedSignature((row.setter + "(" + p.metaType().name() + ")").c_str());
            EXPECT_GE(meta.indexOfSlot(setter), 0) << setter.constData();
        }
        if (row.kind == "RWR") {
            EXPECT_GE(meta.indexOfSlot((row.reset + "()").c_str()), 0) << row.reset;
        }
        // Rows that follow the palette or the font have no value here, as theirs depends on the
        // environment.
        if (row.byDefault) {
            const QVariant v = p.read(object.get());
            EXPECT_EQ(p.isEnumType() ? QVariant(v.toInt()) : v, *row.byDefault);
        }
    }
    for (const auto& [name, keys] : face.enums) {
        SCOPED_TRACE(name);
        const int index = meta.indexOfEnumerator(name.c_str());
        ASSERT_GE(index, 0);
        const QMetaEnum e = meta.enumerator(index);
        std::vector<std::string> seen;
        for (int k = 0; k < e.keyCount(); ++k) {
            seen.push_back(e.key(k));
            // Keys must be numbered from 0 without gaps. The comparison of names below would not
            // notice a changed number.
            EXPECT_EQ(e.value(k), k) << e.key(k);
        }
        EXPECT_EQ(seen, keys);
    }
}

// The rows are built once per class, not shared, because the enum types in them belong to the face
// given as template argument.
INSTANTIATE_TEST_SUITE_P(
    Rows, EveryFace,
    ::testing::Values(
        Face{"GaugeWidget", [] { return new LXGaugeWidget; }, GaugeRows<LXGaugeWidget>(), kGaugeEnums, {}},
        Face{"GaugeItem",
             [] { return new LXGaugeItem; },
             GaugeRows<LXGaugeItem>(),
             kGaugeEnums,
             {"percentDone", "litCount"}},
        Face{"VertLabelWidget",
             [] { return new LXVertLabelWidget; },
             VertLabelRows<LXVertLabelWidget>(),
             kVertLabelEnums,
             {}},
        Face{"VertLabelItem",
             [] { return new LXVertLabelItem; },
             VertLabelRows<LXVertLabelItem>(),
             kVertLabelEnums,
             {"font"}}),
    [](const auto& row) { return std::string(row.param.name); });

// The item in a window of its own, rendered; its pixels: the device pixels whose centres
// lie inside it, as many as a widget of its size has in its grab().
QImage Rendered(QQuickWindow& window, QQuickItem& item) {
    // Sets the visual parent only; the item still belongs to the caller. Calling this again for
    // the same item and window is fine, and the palette tests do so after each change.
    item.setParentItem(window.contentItem());
    // Taken anew on each call, so a change of the implicit size since the last picture is
    // followed.
    item.setSize(QSizeF(item.implicitWidth(), item.implicitHeight()));
    // The margin of 10 keeps the whole item inside the window, so that the copy below never
    // reaches past the grabbed picture.
    window.resize(int(item.implicitWidth()) + 10, int(item.implicitHeight()) + 10);
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The software renderer's picture holds device pixels but says ratio 1.
    const QImage all = window.grabWindow();
    const qreal r = window.effectiveDevicePixelRatio();
    QImage part = all.copy(QRect(0, 0, qRound(item.width() * r), qRound(item.height() * r)));
    // Puts back the ratio the grabbed picture lacks; WhollyInside reads it from the image.
    part.setDevicePixelRatio(r);
    return part;
}

// What the item paints into its texture (as Qt Quick asks it to, at its window's ratio),
// before the scene draws that texture: the part a widget's grab of its size holds (the
// texture covers the last, partly covered device pixels whole).
QImage PaintedByItem(QQuickWindow& window, QQuickPaintedItem& item, QSize grabbed) {
    // Relies on the item already having its size and the window its ratio, so Rendered has to run
    // first.
    const qreal r = window.effectiveDevicePixelRatio();
    QImage image(QSize(int(std::ceil(item.width() * r)), int(std::ceil(item.height() * r))),
                 QImage::Format_ARGB32_Premultiplied);
    // Set before the painter is created, so that the item paints in logical coordinates and the
    // painter scales them to device pixels.
    image.setDevicePixelRatio(r);
    // A new QImage holds uninitialised memory; without this, spots the item leaves unpainted would
    // be random.
    image.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the image is read below.
        QPainter painter(&image);
        item.paint(&painter);
    }
    // Rounding up can make the texture one pixel larger than the grab: 101 logical pixels at ratio
    // 1.25 are 126.25, which gives 127 here but 126 when rounded to nearest. The format must match
    // too, since comparing QImages also compares formats.
    return image.copy(QRect(QPoint(), grabbed)).convertToFormat(QImage::Format_RGB32);
}

// The device pixels that lie wholly inside an item of the picture's size (in logical
// pixels). At a ratio such as 1.5 a 123-pixel item ends in the middle of device pixel 184:
// Qt Quick draws the item's texture of 185 device pixels into 184.5, and what its renderer
// makes of the half-covered last column and row is its own (one pixel of them can show
// the next texel). Everything the item paints is compared whole by PaintedByItem.
QImage WhollyInside(const QImage& picture, QSizeF logical) {
    const qreal r = picture.devicePixelRatio();
    // int() cuts off the fraction, so the 1e-9 keeps a product that floating point left just below
    // a whole number from losing a column or row.
    return picture.copy(QRect(0, 0, int(logical.width() * r + 1e-9), int(logical.height() * r + 1e-9)));
}

struct Look {
    const char* what;
    std::vector<std::pair<const char*, QVariant>> steps;
};
// Properties a look does not name stay at their defaults, which SameFaces checks to be equal in
// both faces.
const Look kLooks[] = {
    {"default at 60", {{"value", 60}}},
    {"raised ellipses with caption",
     {{"value", 35},
      {"lightShape", int(LXGaugeWidget::Ellipse)},
      {"lightStyle", int(LXGaugeWidget::Raised)},
      {"caption", "Level"},
      {"captionVisible", true}}},
    {"lowered arrows in lowered bevels",
     {{"value", 90},
      {"lightShape", int(LXGaugeWidget::Arrow)},
      {"lightStyle", int(LXGaugeWidget::Lowered)},
      {"bevelWidth", 3},
      {"innerBevel", int(LXGaugeWidget::LoweredBevel)}}},
    {"three lamps, long, triangles",
     {{"value", 70}, {"lightCount", 3}, {"lightLength", 25}, {"lightShape", int(LXGaugeWidget::Triangle)}}},
};

// Compares twice: what the item paints by itself, pixel for pixel, and what the scene makes of it,
// without the partly covered edge. A failure of the second alone points to the scene and not to
// the painting.
TEST(SamePixels, TheGaugeItemDrawsWhatTheWidgetDraws) {
    for (const Look& look : kLooks) {
        SCOPED_TRACE(look.what);
        LXGaugeWidget widget;
        LXGaugeItem item;
        for (const auto& [name, value] : look.steps) {
            widget.setProperty(name, value);
            item.setProperty(name, value);
        }
        // Has to follow the writes, since the size hint depends on them.
        widget.resize(widget.sizeHint());
        Settle(widget);  // a widget not shown draws at ratio 1
        const QImage expected = widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
        QQuickWindow window;
        const QImage got = Rendered(window, item).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(got.size(), expected.size());
        // Comes after Rendered, which gave the item its size and its window.
        EXPECT_TRUE(PaintedByItem(window, item, expected.size()) == expected);
        const QSizeF size = item.size();
        EXPECT_TRUE(WhollyInside(got, size) == WhollyInside(expected, size));
        // Two equal pictures could both be wrong, so the green runs in the picture must also match
        // the number of lamps the widget reports as lit.
        EXPECT_EQ(RunsOfColour(got, Qt::green), widget.litCount());
    }
}

TEST(SamePixels, TheLabelItemDrawsWhatTheWidgetDraws) {
    LXVertLabelWidget widget;
    LXVertLabelItem item;
    // Writing through QObject by name gives both faces exactly the same values.
    for (auto* o : std::initializer_list<QObject*>{&widget, &item}) {
        o->setProperty("text", "Tank");
        o->setProperty("direction", int(LXVertLabelWidget::Down));
        o->setProperty("transparent", false);
        o->setProperty("textColor", QColor(Qt::blue));
    }
    widget.resize(widget.sizeHint());
    Settle(widget);
    const QImage expected = widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QQuickWindow window;
    const QImage got = Rendered(window, item).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(got.size(), expected.size());
    EXPECT_TRUE(PaintedByItem(window, item, expected.size()) == expected);
    EXPECT_TRUE(WhollyInside(got, item.size()) == WhollyInside(expected, item.size()));
    // In RGB32 a line is exactly four bytes per pixel with no padding, so the whole buffer can be
    // scanned as one array. Only pure blue counts, not blended edges; more than 20 such pixels
    // show that the text was really drawn.
    EXPECT_GT(std::count_if(reinterpret_cast<const QRgb*>(got.constBits()),
                            reinterpret_cast<const QRgb*>(got.constBits()) + got.width() * got.height(),
                            [](QRgb c) { return c == qRgb(0, 0, 255); }),
              20);
}

// ---- Palette changes -------------------------------------------------------------------------

// Colours no default palette has.
const QColor kButton(10, 20, 200), kButtonText(200, 10, 20), kWindow(20, 200, 10), kWindowText(200, 200, 10);

// Gives a Qt Quick palette (QML's `palette` of an item or a window) the four colours, as
// `palette.button: ...` in QML does.
void GiveColours(QObject* owner) {
    // A failed ASSERT here ends this function only. The calling test continues and then fails on
    // the colours it does not find.
    ASSERT_NE(owner, nullptr);
    // The palette is itself an object with a property per colour role, so the meta-object system
    // reaches it without naming its class.
    auto* palette = owner->property("palette").value<QObject*>();
    ASSERT_NE(palette, nullptr);
    for (const auto& [role, colour] : {std::pair{"button", kButton}, std::pair{"buttonText", kButtonText},
                                       std::pair{"window", kWindow}, std::pair{"windowText", kWindowText}})
        ASSERT_TRUE(palette->setProperty(role, colour)) << role;
}

struct PaletteChange {
    const char* what;
    // Gets both window and item; each case uses the one whose palette it changes.
    std::function<void(QQuickWindow&, QQuickItem&)> change;
};

void PrintTo(const PaletteChange& c, std::ostream* os) { *os << c.what; }

class PaletteChanges : public ::testing::TestWithParam<PaletteChange> {
protected:
    // The Application case changes the palette of the whole process. Left in place, it would make
    // the next test find the new colours in its first picture.
    void TearDown() override { QGuiApplication::setPalette(FSaved); }
    // Initialised when the fixture is constructed, before the test body, and so before the change.
    QPalette FSaved = QGuiApplication::palette();
};

// In RGB32 pixel() reports full alpha, as QColor::rgb() does, so equal colours compare equal
// whatever alpha the picture had.
int CountOf(const QImage& picture, QColor colour) {
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) == colour.rgb();
    return n;
}

TEST_P(PaletteChanges, TheGaugeItemRepaintsItsPanelAndTextsInTheNewColours) {
    QQuickWindow window;
    LXGaugeItem item;
    item.setCaption("Tank");
    item.setCaptionVisible(true);
    item.setValue(50);
    // Also puts the item into the window, without which the Window and ParentItem cases would have
    // no path to pass their colours down.
    const QImage before = Rendered(window, item);
    // The colour must be absent at first, or finding it later would prove nothing.
    ASSERT_EQ(CountOf(before, kButton), 0);
    // Created after the first picture, so that only signals caused by the change are counted.
    QSignalSpy reported(&item, &LXGaugeItem::backgroundColorChanged);
    GetParam().change(window, item);
    const QImage after = Rendered(window, item);
    // The panel fills what the bevels, lamps and texts leave: most of the picture.
    EXPECT_GT(CountOf(after, kButton), after.width() * after.height() / 4);
    EXPECT_GT(CountOf(after, kButtonText), 10);  // the caption and the read-out
    EXPECT_EQ(item.backgroundColor(), kButton);
    // One signal, though four colours change: only the button colour affects the background. The
    // ASSERT also protects the indexing below.
    ASSERT_EQ(reported.count(), 1);
    EXPECT_EQ(reported[0][0].value<QColor>(), kButton);
    // A colour set through the property wins over the palette.
    item.setBackgroundColor(QColor(1, 2, 3));
    EXPECT_EQ(CountOf(Rendered(window, item), kButton), 0);
}

// The counterpart for the label, whose text follows windowText and whose background follows
// window, where the gauge uses buttonText and button.
TEST_P(PaletteChanges, TheLabelItemRepaintsItsTextAndBackgroundInTheNewColours) {
    QQuickWindow window;
    LXVertLabelItem item;
    item.setText("Tank");
    // The background has to be painted for the corner pixel checked below to show the palette's
    // window colour.
    item.setTransparent(false);
    const QImage before = Rendered(window, item);
    ASSERT_EQ(CountOf(before, kWindowText), 0);
    QSignalSpy reported(&item, &LXVertLabelItem::textColorChanged);
    GetParam().change(window, item);
    const QImage after = Rendered(window, item);
    EXPECT_EQ(after.pixelColor(0, 0), kWindow);
    EXPECT_GT(CountOf(after, kWindowText), 10);
    EXPECT_EQ(item.textColor(), kWindowText);
    ASSERT_EQ(reported.count(), 1);
    EXPECT_EQ(reported[0][0].value<QColor>(), kWindowText);
}

// Four places a palette can come from, from the widest to the narrowest: application, window,
// parent item and the item itself. The item must react alike to each.
INSTANTIATE_TEST_SUITE_P(
    Palettes, PaletteChanges,
    ::testing::Values(PaletteChange{"Application",
                                    [](QQuickWindow&, QQuickItem&) {
                                        // Starts from a copy of the current palette, so the other
                                        // roles keep their colours.
                                        QPalette p = QGuiApplication::palette();
                                        p.setColor(QPalette::Button, kButton);
                                        p.setColor(QPalette::ButtonText, kButtonText);
                                        p.setColor(QPalette::Window, kWindow);
                                        p.setColor(QPalette::WindowText, kWindowText);
                                        QGuiApplication::setPalette(p);
                                    }},
                      PaletteChange{"Window", [](QQuickWindow& w, QQuickItem&) { GiveColours(&w); }},
                      PaletteChange{"ParentItem", [](QQuickWindow& w, QQuickItem&) { GiveColours(w.contentItem()); }},
                      PaletteChange{"Item", [](QQuickWindow&, QQuickItem& item) { GiveColours(&item); }}),
    [](const auto& row) { return std::string(row.param.what); });

TEST(QuickGauge, ReportsEveryValueChangeWithTheFull32BitValueOnce) {
    LXGaugeItem item;
    QSignalSpy values(&item, &LXGaugeItem::valueChanged);
    QSignalSpy texts(&item, &LXGaugeItem::textChanged);
    // Written as a subtraction because 2147483648 does not fit in an int. The widest range
    // excludes no value, so this call must not move the value or report it.
    item.setRange(-2147483647 - 1, 2147483647);
    item.setValue(2000000000);
    item.setValue(2000000000);
    item.setMaximum(1000000000);  // moves the value along
    // One signal for the first setValue and one for setMaximum; the repeated setValue changes
    // nothing and must stay silent.
    ASSERT_EQ(values.count(), 2);
    EXPECT_EQ(values[0][0].toInt(), 2000000000);
    EXPECT_EQ(values[1][0].toInt(), 1000000000);
    // The value now equals the maximum. Its distance from the minimum is 3147483648, more than a
    // 32-bit int can hold, so a percentage worked out in int would overflow.
    EXPECT_EQ(item.text(), "100%");
    EXPECT_GE(texts.count(), 1);
}

TEST(QuickGauge, IsAProgressBarWithItsValueAndRange) {
    QQuickWindow window;
    LXGaugeItem item;
    item.setRange(-50, 150);
    item.setValue(70);
    item.setCaption("Tank");
    // Called for its effect, not its picture: the item gets a window and the size compared with
    // the accessible rectangle below.
    Rendered(window, item);
    // Qt keeps the interface in its own cache, so the test must not delete it.
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(&item);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->role(), QAccessible::ProgressBar);
    EXPECT_EQ(a->text(QAccessible::Name), "Tank");
    // (70 + 50) / (150 + 50) = 120 / 200, which is 60%. With a minimum below zero, a share taken
    // from zero would give a different number.
    EXPECT_EQ(a->text(QAccessible::Value), "60%");
    QAccessibleValueInterface* v = a->valueInterface();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->currentValue().toInt(), 70);
    EXPECT_EQ(v->minimumValue().toInt(), -50);
    EXPECT_EQ(v->maximumValue().toInt(), 150);
    const QRect r = a->rect();
    // Only the size is compared, because the position depends on where the window was placed.
    EXPECT_EQ(r.size(), QSize(int(item.width()), int(item.height())));
}

}  // namespace
