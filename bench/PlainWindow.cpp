// SPDX-License-Identifier: MIT
#include "PlainWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStringList>
#include <QTabBar>
#include <QToolButton>
#include <vector>

namespace lxbench {

namespace {

// Builds a window of plain Qt widgets from a table with one row per control. A single pass over
// the rows creates each widget inside the widget of its parent row, then places it and stores it
// under its own row number for later rows to use. Parents must therefore come before their
// children in the table. Rows of some kinds produce several widgets, but only the outer one is
// stored. Qt's parent links own everything below the window, so destroying the returned pointer
// frees the whole tree.
enum TKind {
    kForm,
    kVertLabel,
    kNotebook,
    kPage,
    kLabel,
    kGroupBox,
    kGauge,
    kSpin,
    kPanel,
    kCombo,
    kEdit,
    kCheck,
    kButton,
    kScrollBar,
    kRadioGroup
};

// Left and Top are relative to the parent's widget, except in the form's row, where they place the
// window itself. Parent counts rows from 0: row 24 is the group box "Caption", and the rows that
// name 24 lie inside it. Inserting or removing a row shifts the numbers after it, so the Parent
// values that point past that place must be adjusted too.
struct TControl {
    TKind Kind;
    int Parent;  // index of the containing row
    int Left, Top, Width, Height;
    const char* Caption;
    const char* Items;  // '|'-separated
};

// The demonstration window's controls, in the order of its description.
const TControl kControls[] = {
    {kForm, -1, 202, 154, 645, 460, "Form1", ""},
    {kVertLabel, 0, -1, 2, 32, 293, "L&X Gauge", ""},
    {kVertLabel, 0, 610, 190, 32, 293, "L&X Gauge", ""},
    {kNotebook, 0, 27, 3, 582, 430, "", ""},
    {kPage, 3, 0, 0, 0, 0, "&Demo Area", ""},
    {kLabel, 4, 72, 88, 19, 16, "0%", ""},
    {kLabel, 4, 12, 88, 53, 16, "Percent:", ""},
    {kGroupBox, 4, 7, 3, 562, 70, "Demo Area", ""},
    {kGauge, 7, 8, 20, 252, 21, "", ""},
    {kGroupBox, 4, 152, 168, 277, 177, "Light Attributes", ""},
    {kLabel, 9, 4, 56, 48, 16, "Length:", ""},
    {kLabel, 9, 4, 92, 44, 16, "Space:", ""},
    {kLabel, 9, 44, 140, 56, 16, "On Color", ""},
    {kLabel, 9, 152, 136, 56, 16, "Off Color", ""},
    {kLabel, 9, 4, 28, 56, 16, "# Lights:", ""},
    {kLabel, 9, 120, 20, 45, 16, "Shape:", ""},
    {kLabel, 9, 120, 72, 37, 16, "Style:", ""},
    {kSpin, 9, 68, 52, 41, 26, "", ""},
    {kSpin, 9, 68, 88, 41, 26, "", ""},
    {kPanel, 9, 8, 136, 29, 25, "", ""},
    {kPanel, 9, 116, 132, 29, 25, "", ""},
    {kSpin, 9, 68, 20, 41, 26, "", ""},
    {kCombo, 9, 120, 40, 145, 24, "",
     "lsp3Point|lspArrow|lspDiamond|lspDownTriangle|lspEllispe|lspLeftTriangle|lspRectangle|lspRightTriangle|"
     "lspRndRectangle|lspTriangle"},
    {kCombo, 9, 120, 92, 145, 24, "", "lsLowered|lsNormal|lsRaised"},
    {kGroupBox, 4, 432, 172, 137, 221, "Caption", ""},
    {kLabel, 24, 8, 40, 32, 16, "Text:", ""},
    {kLabel, 24, 24, 148, 44, 16, "Space:", ""},
    {kLabel, 24, 8, 92, 37, 16, "Style:", ""},
    {kEdit, 24, 8, 60, 121, 24, "", ""},
    {kCheck, 24, 20, 20, 97, 17, "Caption On", ""},
    {kSpin, 24, 76, 144, 37, 26, "", ""},
    {kButton, 24, 10, 184, 113, 25, "Change Font", ""},
    {kCombo, 24, 10, 112, 117, 24, "", "lsLowered|lsNormal|lsRaised"},
    {kGroupBox, 4, 12, 168, 133, 177, "Percent", ""},
    {kLabel, 33, 24, 109, 44, 16, "Space:", ""},
    {kLabel, 33, 8, 44, 37, 16, "Style:", ""},
    {kCheck, 33, 18, 20, 97, 17, "Percent On", ""},
    {kSpin, 33, 72, 103, 37, 26, "", ""},
    {kButton, 33, 10, 140, 113, 25, "Change Font", ""},
    {kCombo, 33, 8, 72, 117, 24, "", "lsLowered|lsNormal|lsRaised"},
    {kScrollBar, 4, 12, 112, 161, 17, "", ""},
    {kGroupBox, 4, 184, 76, 385, 89, "Other Attributes", ""},
    {kLabel, 41, 44, 60, 79, 16, "BackGround", ""},
    {kLabel, 41, 12, 24, 46, 16, "Height:", ""},
    {kPanel, 41, 8, 56, 29, 25, "", ""},
    {kSpin, 41, 68, 20, 45, 26, "", ""},
    {kRadioGroup, 41, 264, 12, 109, 73, "Inner Bevel", "bvLowered|bvNone|bvRaised"},
    {kRadioGroup, 41, 136, 12, 109, 73, "Outer Bevel", "bvLowered|bvNone|bvRaised"},
    {kGroupBox, 4, 12, 348, 417, 45, "Interesting Combos", ""},
    {kButton, 48, 4, 16, 97, 25, "Combo1", ""},
    {kButton, 48, 105, 16, 96, 25, "Combo2", ""},
    {kButton, 48, 312, 16, 97, 25, "Combo4", ""},
    {kButton, 48, 207, 16, 98, 25, "Combo3", ""},
};

// Skipping empty parts makes an empty string give an empty list; a plain split would return one
// blank entry.
QStringList Items(const char* items) { return QString::fromUtf8(items).split(QLatin1Char('|'), Qt::SkipEmptyParts); }

// Puts each character on its own line, so "L&X" becomes three lines. The break goes in before
// every character but the first, which leaves no blank line at the end.
QString Stacked(const char* text) {
    QString out;
    for (QChar c : QString::fromUtf8(text)) {
        if (!out.isEmpty()) out += QLatin1Char('\n');
        out += c;
    }
    return out;
}

}  // namespace

std::unique_ptr<QWidget> BuildPlainWindow() {
    auto window = std::make_unique<QScrollArea>();
    window->setWindowTitle(QString::fromUtf8(kControls[0].Caption));
    window->setGeometry(kControls[0].Left, kControls[0].Top, kControls[0].Width, kControls[0].Height);
    window->setFrameShape(QFrame::NoFrame);
    window->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    window->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The fonts the description names: the form's, the tabs', the gauge's.
    QFont font(QStringLiteral("System"));
    font.setPixelSize(13);
    // Widgets created below the window inherit this font unless they set their own, as the
    // vertical labels, the tab bar and the progress bar do.
    window->setFont(font);
    auto* client = new QWidget;
    client->resize(kControls[0].Width, kControls[0].Height);
    // The scroll area takes ownership of the client here. It leaves the client at the size set
    // above, because widgetResizable is off by default.
    window->setWidget(client);

    std::vector<QWidget*> made(std::size(kControls), nullptr);
    // Row 0 stands for the client widget, not the scroll area, so the form's direct children land
    // on the scrolled surface. The loop then starts at row 1.
    made[0] = client;
    for (size_t i = 1; i < std::size(kControls); ++i) {
        const TControl& c = kControls[i];
        // Only rows already handled have an entry here, so Parent must be smaller than i.
        QWidget* parent = made[static_cast<size_t>(c.Parent)];
        const QString caption = QString::fromUtf8(c.Caption);
        QWidget* w = nullptr;
        switch (c.Kind) {
            case kForm: break;
            case kVertLabel: {
                auto* l = new QLabel(Stacked(c.Caption), parent);
                QFont f(QStringLiteral("Arial"));
                f.setPixelSize(27);
                f.setBold(true);
                f.setItalic(true);
                l->setFont(f);
                l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
                w = l;
                break;
            }
            case kNotebook: {
                // The notebook is a bare widget with a 24-pixel tab strip along its top; the page
                // is a separate row that fills the rest.
                w = new QWidget(parent);
                auto* tabs = new QTabBar(w);
                QFont tabFont(QStringLiteral("MS Sans Serif"));
                tabFont.setPixelSize(13);
                tabs->setFont(tabFont);
                tabs->addTab(QStringLiteral("&Demo Area"));
                tabs->setGeometry(0, 0, c.Width, 24);
                break;
            }
            case kPage: {
                const QWidget* book = parent;
                w = new QWidget(parent);
                // The page's size comes from the notebook, which got its geometry at the end of
                // its own pass: 582 x 430 gives a page of 582 x 406 below the tabs.
                w->setGeometry(0, 24, book->width(), book->height() - 24);
                break;
            }
            case kLabel: w = new QLabel(caption, parent); break;
            case kGroupBox: w = new QGroupBox(caption, parent); break;
            case kGauge: {
                auto* bar = new QProgressBar(parent);
                QFont barFont(QStringLiteral("Arial"));
                barFont.setPixelSize(13);
                barFont.setBold(true);
                bar->setFont(barFont);
                // A new progress bar has no value yet and shows no percentage; setting 0 makes it
                // show 0%.
                bar->setValue(0);
                w = bar;
                break;
            }
            case kSpin: {
                w = new QWidget(parent);
                auto* edit = new QLineEdit(QStringLiteral("10"), w);
                // The buttons take the right 16 pixels and the edit the rest: a 41 x 26 row gives
                // an edit 25 wide and two buttons 13 high.
                edit->setGeometry(0, 0, c.Width - 16, c.Height);
                auto* up = new QToolButton(w);
                up->setArrowType(Qt::UpArrow);
                up->setGeometry(c.Width - 16, 0, 16, c.Height / 2);
                auto* down = new QToolButton(w);
                down->setArrowType(Qt::DownArrow);
                // Subtracting the upper half, rather than halving again, gives the lower button
                // the spare pixel of an odd height.
                down->setGeometry(c.Width - 16, c.Height / 2, 16, c.Height - c.Height / 2);
                break;
            }
            case kPanel: {
                auto* frame = new QFrame(parent);
                frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
                // Without this the frame would draw only its border and let the parent's
                // background show through.
                frame->setAutoFillBackground(true);
                w = frame;
                break;
            }
            case kCombo: {
                auto* combo = new QComboBox(parent);
                combo->addItems(Items(c.Items));
                combo->view();  // its list, as the platform's combo box makes it at once
                w = combo;
                break;
            }
            case kEdit: w = new QLineEdit(QStringLiteral("Completed:"), parent); break;
            case kCheck: w = new QCheckBox(caption, parent); break;
            case kButton: w = new QPushButton(caption, parent); break;
            case kScrollBar: w = new QScrollBar(Qt::Horizontal, parent); break;
            case kRadioGroup: {
                auto* box = new QGroupBox(caption, parent);
                int y = 18;
                for (const QString& item : Items(c.Items)) {
                    auto* radio = new QRadioButton(item, box);
                    // Radio buttons are children of the box, so their positions are relative to
                    // it. Three items sit at 18, 35 and 52 and end at 69, inside a box 73 high.
                    radio->setGeometry(8, y, c.Width - 16, 17);
                    y += 17;
                }
                w = box;
                break;
            }
        }
        if (!w) continue;
        // The page has already been placed from its notebook, and its row holds zeros that would
        // collapse it.
        if (c.Kind != kPage) w->setGeometry(c.Left, c.Top, c.Width, c.Height);
        // For composite controls this is the outer widget, so a child row would be placed relative
        // to that.
        made[i] = w;
    }
    return window;
}

}  // namespace lxbench
