// SPDX-License-Identifier: MIT
// Renders the demonstration window and sheets of the two controls to PNG files, without a
// display, so that the pictures in the documentation can be remade from the code at any time.
//
//   lxsnapshot [FOLDER]      (FOLDER defaults to docs)
//
// Writes window.png, window-combo1.png ... window-combo4.png, gauges.png, gauges-vertical.png
// and labels.png.
#include <QApplication>
#include <QDir>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "demo/Resources.h"
#include "components/LxProps.h"
#include "demo/Unit1.h"
#include "platform/qt/kit/Peer.h"
#include "platform/qt/app/QtApplication.h"

using namespace vcl;
using namespace lx;

namespace {

// Enough rounds for a self-sizing control: its first paint sets its width, the resize is
// queued until that paint is over, and the second paint draws at the new width.
constexpr int kSettleRounds = 6;

void Settle() {
    for (int i = 0; i < kSettleRounds; ++i) {
        QCoreApplication::sendPostedEvents();
        Application->ProcessMessages();
    }
}

QWidget* WidgetOf(TControl* control) {
    control->HandleNeeded();
    return PeerWidget(control);
}

// grab() paints the widget tree itself, so a control that only sized itself during that
// paint is caught by the second grab.
QPixmap Grab(TControl* control) {
    QWidget* widget = WidgetOf(control);
    if (!widget) return {};
    Settle();
    (void)widget->grab();
    Settle();
    return widget->grab();
}

bool Save(const QPixmap& picture, const QString& folder, const char* name) {
    const QString path = QDir(folder).filePath(QString::fromLatin1(name));
    if (picture.isNull() || !picture.save(path, "PNG")) {
        std::fprintf(stderr, "lxsnapshot: could not write %s\n", path.toLocal8Bit().constData());
        return false;
    }
    std::printf("%s\n", path.toLocal8Bit().constData());
    return true;
}

// ---- Sheets ------------------------------------------------------------------------------

// A plain window on which the controls of a sheet are laid out in a grid, with room at the
// left and top for the row and column names.
struct TSheet {
    std::unique_ptr<TWinControl> Window;
    int LabelWidth = 0;    // the column of row names
    int HeaderHeight = 0;  // the row of column names
    static constexpr int kGap = 12;

    TSheet() : Window(std::make_unique<TWinControl>(nullptr)) { Window->SetColor(clBtnFace); }
};

QFont NameFont() {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(13);
    return font;
}

int NameWidth(const std::vector<QString>& names) {
    const QFontMetrics metrics(NameFont());
    int width = 0;
    for (const QString& n : names) width = std::max(width, metrics.horizontalAdvance(n));
    return width;
}

// Places the cells of a grid in columns wide enough for the largest cell and the column's
// name, centred in their column, and gives the sheet the size of the whole.
// cells[row][column].
template <class TCell>
void LayOut(TSheet& sheet, const std::vector<std::vector<TCell*>>& cells, const std::vector<QString>& columnNames,
            std::vector<int>& columnX, std::vector<int>& rowY, std::vector<int>& columnW, std::vector<int>& rowH) {
    const size_t rows = cells.size();
    const size_t columns = rows ? cells[0].size() : 0;
    columnW.assign(columns, 0);
    rowH.assign(rows, 0);
    const QFontMetrics metrics(NameFont());
    for (size_t c = 0; c < columns && c < columnNames.size(); ++c)
        columnW[c] = metrics.horizontalAdvance(columnNames[c]);
    for (size_t r = 0; r < rows; ++r)
        for (size_t c = 0; c < columns; ++c) {
            columnW[c] = std::max<int>(columnW[c], cells[r][c]->Width());
            rowH[r] = std::max<int>(rowH[r], cells[r][c]->Height());
        }
    columnX.assign(columns, 0);
    rowY.assign(rows, 0);
    int x = sheet.LabelWidth + 2 * TSheet::kGap;
    for (size_t c = 0; c < columns; ++c) {
        columnX[c] = x;
        x += columnW[c] + TSheet::kGap;
    }
    int y = sheet.HeaderHeight + TSheet::kGap;
    for (size_t r = 0; r < rows; ++r) {
        rowY[r] = y;
        y += rowH[r] + TSheet::kGap;
    }
    for (size_t r = 0; r < rows; ++r)
        for (size_t c = 0; c < columns; ++c) {
            TCell* cell = cells[r][c];
            const int left = columnX[c] + (columnW[c] - cell->Width()) / 2;
            cell->SetBounds(static_cast<Integer>(left), static_cast<Integer>(rowY[r]), cell->Width(), cell->Height());
        }
    sheet.Window->SetBounds(0, 0, static_cast<Integer>(x), static_cast<Integer>(y));
}

// Writes the row names left of each row and the column names above each column.
void Annotate(QPixmap& picture, const TSheet& sheet, const std::vector<QString>& rowNames,
              const std::vector<QString>& columnNames, const std::vector<int>& columnX, const std::vector<int>& rowY,
              const std::vector<int>& columnW, const std::vector<int>& rowH) {
    QPainter p(&picture);
    p.setFont(NameFont());
    p.setPen(Qt::black);
    for (size_t r = 0; r < rowNames.size(); ++r)
        p.drawText(QRect(TSheet::kGap, rowY[r], sheet.LabelWidth, rowH[r]), Qt::AlignLeft | Qt::AlignVCenter,
                   rowNames[r]);
    for (size_t c = 0; c < columnNames.size(); ++c)
        p.drawText(QRect(columnX[c], 0, columnW[c], sheet.HeaderHeight + TSheet::kGap / 2),
                   Qt::AlignHCenter | Qt::AlignBottom, columnNames[c]);
}

// Both controls give themselves their size while painting, so the grid is laid out once
// they have painted, and the sheet is painted again at its final layout.
template <class TCell>
QPixmap Render(TSheet& sheet, const std::vector<std::vector<TCell*>>& cells, const std::vector<QString>& rowNames,
               const std::vector<QString>& columnNames) {
    std::vector<int> columnX, rowY, columnW, rowH;
    LayOut(sheet, cells, columnNames, columnX, rowY, columnW, rowH);
    sheet.Window->Show();
    QWidget* widget = WidgetOf(sheet.Window.get());
    if (!widget) return {};
    Settle();
    (void)widget->grab();
    Settle();
    LayOut(sheet, cells, columnNames, columnX, rowY, columnW, rowH);
    QPixmap picture = Grab(sheet.Window.get());
    if (!picture.isNull()) Annotate(picture, sheet, rowNames, columnNames, columnX, rowY, columnW, rowH);
    return picture;
}

void SetFont(TFont* font, TColor color, const char* name, int height, TFontStyles style) {
    font->SetColor(color);
    font->SetName(name);
    font->SetHeight(height);
    font->SetStyle(style);
}

// Every lamp shape (rows) under every lamp style (columns); caption and read-out take the
// column's style too.
QPixmap GaugeSheet() {
    TSheet sheet;
    std::vector<QString> rowNames, columnNames;
    for (std::string_view n : kLightShapeNames) rowNames.push_back(QString::fromLatin1(n.data(), qsizetype(n.size())));
    for (std::string_view n : kLightStyleNames)
        columnNames.push_back(QString::fromLatin1(n.data(), qsizetype(n.size())));
    sheet.LabelWidth = NameWidth(rowNames);
    sheet.HeaderHeight = QFontMetrics(NameFont()).height() + 4;

    std::vector<std::vector<TLXGauge*>> cells;
    for (size_t shapeIndex = 0; shapeIndex < kLightShapeNames.size(); ++shapeIndex) {
        const auto shape = static_cast<TLightShape>(shapeIndex);
        std::vector<TLXGauge*> row;
        for (size_t styleIndex = 0; styleIndex < kLightStyleNames.size(); ++styleIndex) {
            const auto style = static_cast<TLightStyle>(styleIndex);
            auto* gauge = new TLXGauge(sheet.Window.get());
            gauge->SetParent(sheet.Window.get());
            gauge->SetHeight(25);
            gauge->SetLXLightShape(shape);
            gauge->SetLXLightStyle(style);
            gauge->SetLXLightLength(12);
            gauge->SetLXValue(60);
            gauge->SetLXCaption("Done:");
            gauge->SetLXCaptionOn(true);
            gauge->SetLXCaptionStyle(style);
            gauge->SetLXPercentStyle(style);
            SetFont(gauge->LXCaptionFont(), clBlack, "Arial", -13, {fsBold});
            SetFont(gauge->LXPercentFont(), clBlack, "Arial", -13, {fsBold});
            row.push_back(gauge);
        }
        cells.push_back(std::move(row));
    }

    return Render(sheet, cells, rowNames, columnNames);
}

// The gauge standing up: every lamp shape (columns) under every lamp style (rows), lit from
// the bottom, the read-out above the lamps in the row's style.
QPixmap GaugeColumnSheet() {
    TSheet sheet;
    std::vector<QString> rowNames, columnNames;
    for (std::string_view n : kLightStyleNames) rowNames.push_back(QString::fromLatin1(n.data(), qsizetype(n.size())));
    for (std::string_view n : kLightShapeNames)
        columnNames.push_back(QString::fromLatin1(n.data(), qsizetype(n.size())));
    sheet.LabelWidth = NameWidth(rowNames);
    sheet.HeaderHeight = QFontMetrics(NameFont()).height() + 4;

    std::vector<std::vector<TLXGauge*>> cells;
    for (size_t styleIndex = 0; styleIndex < kLightStyleNames.size(); ++styleIndex) {
        const auto style = static_cast<TLightStyle>(styleIndex);
        std::vector<TLXGauge*> row;
        for (size_t shapeIndex = 0; shapeIndex < kLightShapeNames.size(); ++shapeIndex) {
            auto* gauge = new TLXGauge(sheet.Window.get());
            gauge->SetParent(sheet.Window.get());
            gauge->SetLXOrientation(loVertical);
            gauge->SetWidth(40);
            gauge->SetLXLightShape(static_cast<TLightShape>(shapeIndex));
            gauge->SetLXLightStyle(style);
            gauge->SetLXLightLength(12);
            gauge->SetLXValue(60);
            gauge->SetLXPercentStyle(style);
            SetFont(gauge->LXPercentFont(), clBlack, "Arial", -13, {fsBold});
            row.push_back(gauge);
        }
        cells.push_back(std::move(row));
    }

    return Render(sheet, cells, rowNames, columnNames);
}

// The label in each direction (columns), plain, with a shadow and with either embossing
// (rows). The embossing is one black and one white pixel, which only shows when the face
// and the background are a mid tone, so the sheet is silver and so are the embossed faces.
QPixmap LabelSheet() {
    static constexpr TLXDirection kDirections[] = {drForward, drBackward, drDown, drUp};
    struct TEffect {
        TLX3DEffect Effect;
        bool Shadow;
    };
    static constexpr TEffect kEffects[] = {{efNormal, false}, {efNormal, true}, {efRaised, false}, {efLowered, false}};
    auto latin1 = [](std::string_view n) { return QString::fromLatin1(n.data(), qsizetype(n.size())); };

    TSheet sheet;
    sheet.Window->SetColor(clSilver);
    std::vector<QString> rowNames, columnNames;
    for (const auto& e : kEffects)
        rowNames.push_back(e.Shadow ? QStringLiteral("LXShadow") : latin1(k3DEffectNames[e.Effect]));
    for (TLXDirection d : kDirections) columnNames.push_back(latin1(kDirectionNames[d]));
    sheet.LabelWidth = NameWidth(rowNames);
    sheet.HeaderHeight = QFontMetrics(NameFont()).height() + 4;

    std::vector<std::vector<TLXVertLabel*>> cells;
    for (const auto& effect : kEffects) {
        std::vector<TLXVertLabel*> row;
        for (const auto& direction : kDirections) {
            auto* label = new TLXVertLabel(sheet.Window.get());
            label->SetParent(sheet.Window.get());
            SetFont(label->Font(), effect.Effect == efNormal ? clBlack : clSilver, "Arial", -24, {fsBold});
            label->SetCaption("Label");
            label->SetLXDirection(direction);
            label->SetLXShadow(effect.Shadow);
            label->SetLX3DEffect(effect.Effect);
            row.push_back(label);
        }
        cells.push_back(std::move(row));
    }

    return Render(sheet, cells, rowNames, columnNames);
}

bool PlatformChosen(int argc, char** argv) {
    if (std::getenv("QT_QPA_PLATFORM")) return true;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0) return true;
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    vcl::RegisterQtApplication();
    // Pictures are made where there is no display as well as where there is one.
    if (!PlatformChosen(argc, argv)) setenv("QT_QPA_PLATFORM", "offscreen", 1);

    TApplication application(argc, argv);
    // Qt has taken its own options out of argv by now.
    const QStringList args = QCoreApplication::arguments();
    if (args.size() > 2 || (args.size() == 2 && args[1].startsWith(QLatin1Char('-')))) {
        std::fprintf(stderr, "usage: lxsnapshot [FOLDER]\n");
        return 2;
    }
    const QString folder = args.size() == 2 ? args[1] : QStringLiteral("docs");
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "lxsnapshot: could not create the folder %s\n", folder.toLocal8Bit().constData());
        return 1;
    }

    InstallMainIcon(application);
    application.CreateForm(Form1);
    if (!Form1) {
        std::fprintf(stderr, "lxsnapshot: the window could not be built\n");
        return 1;
    }
    Form1->Show();

    bool ok = Save(Grab(Form1), folder, "window.png");
    TButton* const presets[] = {Form1->combo1, Form1->combo2, Form1->combo3, Form1->combo4};
    for (int i = 0; i < 4; ++i) {
        if (!presets[i]) {
            std::fprintf(stderr, "lxsnapshot: the window has no preset button %d\n", i + 1);
            ok = false;
            continue;
        }
        presets[i]->Click();
        const std::string name = "window-combo" + std::to_string(i + 1) + ".png";
        ok = Save(Grab(Form1), folder, name.c_str()) && ok;
    }
    ok = Save(GaugeSheet(), folder, "gauges.png") && ok;
    ok = Save(GaugeColumnSheet(), folder, "gauges-vertical.png") && ok;
    ok = Save(LabelSheet(), folder, "labels.png") && ok;
    return ok ? 0 : 1;
}
