// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/PrintPages.h"

#include <QBuffer>
#include <QDateTime>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <vector>

#include "core/files/SafeFile.h"

namespace
{
// Lays out a printout onto the pages of a paged paint device for printing or for a PDF file. A
// printout is a header, a table of rows under column titles and an optional list of settings.
// Paginate plans which lines go on which page, using the lines per page that TPagePainter derives
// from its fonts. PaintPrintout then paints one page after another, each with the header, its
// planned lines and a page number. The column edges are computed once from every row, so all pages
// share one column layout. PdfBytes paints into memory through a QPdfWriter, and WritePdf hands
// those bytes to WriteFileSafely.
constexpr qreal kBodyPoints = 8.0;
constexpr qreal kHeaderPoints = 9.5;
// A line of the table is this many times the font's height, so that rows stay apart without rules.
constexpr qreal kLineSpacing = 1.35;
constexpr qreal kMarginMillimetres = 12.0;
// This is the dots per inch of the PDF device. Every size is taken from font metrics on that
// device, so the layout is measured in those dots.
constexpr int kPdfResolution = 300;

// Every kind of line takes one Line of height, and a Gap does too.
enum class TLineKind { Titles, Row, Gap, SettingsTitle, Setting };

struct TLine {
    TLineKind Kind;
    // This is the index into Rows for a Row line or into SettingsLines for a Setting line; other
    // kinds leave it unused.
    int Index = 0;
};
using TPage = std::vector<TLine>;

// The body lines of every page: the table with its column titles at the top of each page it reaches, then,
// after a gap, the settings.
std::vector<TPage> Paginate(const TPrintout& printout, int linesPerPage)
{
    // The plan starts with one page, so a printout with no rows and no settings still gets a page
    // that holds only the titles.
    std::vector<TPage> pages(1);
    const auto add = [&pages, linesPerPage](TLine line) {
        // A full page starts a new page before the line is added. A new page takes at most the
        // titles and one row at once, and LinesPerPage is at least 2, so no page exceeds
        // linesPerPage.
        if (static_cast<int>(pages.back().size()) >= linesPerPage)
            pages.emplace_back();
        // A gap that would fall at the top of a page is dropped.
        if (pages.back().empty() && line.Kind == TLineKind::Gap)
            return;
        // Each page whose first line is a row repeats the column titles above that row.
        if (pages.back().empty() && line.Kind == TLineKind::Row)
            pages.back().push_back({TLineKind::Titles});
        pages.back().push_back(line);
    };
    if (printout.Rows.empty())
        add({TLineKind::Titles});
    for (int i = 0; i < static_cast<int>(printout.Rows.size()); ++i)
        add({TLineKind::Row, i});
    if (printout.SettingsLines.empty())
        return pages;
    // For example, with 5 lines per page, 6 rows and 2 settings: page 1 holds the titles and rows
    // 0 to 3. Page 2 holds the titles, rows 4 and 5, the gap and the settings title. Page 3 holds
    // the two settings.
    add({TLineKind::Gap});
    add({TLineKind::SettingsTitle});
    for (int i = 0; i < static_cast<int>(printout.SettingsLines.size()); ++i)
        add({TLineKind::Setting, i});
    return pages;
}

class TPagePainter
{
  public:
    // Page is the device's paint area in device units, and its origin is the painter's origin.
    TPagePainter(const TPrintout& printout, QPainter& painter, const QPagedPaintDevice& device)
        : Printout(printout), Painter(painter), Page(0, 0, device.width(), device.height()),
          Body(QStringLiteral("Sans Serif"))
    {
        // Without ligatures a PDF reader finds "Off" as typed, not as "O" and the ligature of "ff".
        Body.setStyleStrategy(QFont::PreferNoShaping);
        Body.setPointSizeF(kBodyPoints);
        Bold = Body;
        Bold.setBold(true);
        Header = Bold;
        Header.setPointSizeF(kHeaderPoints);
        Line = QFontMetricsF(Body, &device).height() * kLineSpacing;
        // The header band is two header lines tall. The text fills the top half and the rule sits
        // at 60 percent.
        HeaderHeight = QFontMetricsF(Header, &device).height() * 2;
        ColumnLefts = ColumnEdges(device);
    }

    // This counts the lines that fit below the header while one Line stays free for the page
    // number. The minimum of 2 lets a new page take the titles and a row.
    int LinesPerPage() const { return std::max(2, static_cast<int>((Page.height() - HeaderHeight - Line) / Line)); }

    void PaintPage(const TPage& lines, int page, int pages)
    {
        Painter.setFont(Header);
        Painter.drawText(QRectF(0, 0, Page.width(), HeaderHeight / 2), Qt::AlignLeft | Qt::AlignVCenter,
                         QString::fromStdString(Printout.Header));
        Painter.drawLine(QPointF(0, HeaderHeight * 0.6), QPointF(Page.width(), HeaderHeight * 0.6));
        qreal top = HeaderHeight;
        for (const TLine& line : lines) {
            PaintLine(line, top);
            top += Line;
        }
        Painter.setFont(Body);
        // The page number goes in the last Line of the page, which LinesPerPage keeps free.
        Painter.drawText(QRectF(0, Page.height() - Line, Page.width(), Line), Qt::AlignCenter,
                         QString::fromStdString(PageNumberText(Printout, page, pages)));
    }

  private:
    // Each column gets what its title and its widest cell need; room to spare is shared out as the channel
    // table's widths share it, and a page too narrow for all narrows every column alike.
    std::vector<qreal> ColumnEdges(const QPagedPaintDevice& device) const
    {
        const QFontMetricsF titles(Bold, &device);
        const QFontMetricsF cells(Body, &device);
        // Each column gets a pad of two average body characters, which is more than the half
        // character that PaintCells trims from each side.
        const qreal pad = cells.averageCharWidth() * 2;
        std::vector<qreal> needed;
        qreal sum = 0;
        qreal shares = 0;
        for (size_t c = 0; c < Printout.Columns.size(); ++c) {
            qreal width = titles.horizontalAdvance(QString::fromStdString(Printout.Columns[c].Title));
            for (const auto& row : Printout.Rows)
                if (c < row.size())
                    width = std::max(width, cells.horizontalAdvance(QString::fromStdString(row[c])));
            needed.push_back(width + pad);
            sum += width + pad;
            // A column whose width is 0 or less still counts as one share.
            shares += std::max(Printout.Columns[c].Width, 1);
        }
        // For example, take a page 1000 wide with needs of 300 and 200 and widths of 3 and 1. The
        // spare is 500 and the shares are 4, so the edges are 0, 675 and 1000. With needs of 800
        // and 400, the sum of 1200 is wider than the page, so the spare is 0, the narrowing is 5/6
        // and the edges are 0, 666.7 and 1000.
        const qreal spare = std::max<qreal>(0, Page.width() - sum);
        const qreal narrowing = sum > Page.width() ? Page.width() / sum : 1;
        std::vector<qreal> edges{0};
        for (size_t c = 0; c < needed.size(); ++c)
            edges.push_back(edges.back() + needed[c] * narrowing +
                            spare * std::max(Printout.Columns[c].Width, 1) / shares);
        // The edges hold one more entry than there are columns: each column's left edge, then the
        // right end.
        return edges;
    }

    void PaintCells(const std::vector<std::string>& cells, qreal top)
    {
        const QFontMetricsF metrics(Painter.font(), Painter.device());
        const qreal pad = metrics.averageCharWidth() / 2;
        // Cells past the last column edge are not painted, and each text is cut with an ellipsis
        // to fit its column.
        for (size_t c = 0; c < cells.size() && c + 1 < ColumnLefts.size(); ++c) {
            const QRectF cell(ColumnLefts[c] + pad, top, ColumnLefts[c + 1] - ColumnLefts[c] - 2 * pad, Line);
            const QString text = metrics.elidedText(QString::fromStdString(cells[c]), Qt::ElideRight, cell.width());
            Painter.drawText(cell, Qt::AlignLeft | Qt::AlignVCenter, text);
        }
    }

    void PaintText(const std::string& text, qreal top)
    {
        const QFontMetricsF metrics(Painter.font(), Painter.device());
        // A settings line spans the full page width and is elided if it is longer.
        Painter.drawText(QRectF(0, top, Page.width(), Line), Qt::AlignLeft | Qt::AlignVCenter,
                         metrics.elidedText(QString::fromStdString(text), Qt::ElideRight, Page.width()));
    }

    void PaintLine(const TLine& line, qreal top)
    {
        switch (line.Kind) {
        case TLineKind::Titles: {
            Painter.setFont(Bold);
            std::vector<std::string> titles;
            for (const TPrintColumn& column : Printout.Columns)
                titles.push_back(column.Title);
            PaintCells(titles, top);
            Painter.drawLine(QPointF(0, top + Line), QPointF(Page.width(), top + Line));
            break;
        }
        case TLineKind::Row:
            Painter.setFont(Body);
            PaintCells(Printout.Rows[static_cast<size_t>(line.Index)], top);
            break;
        case TLineKind::Gap:
            // A gap only takes up its line.
            break;
        case TLineKind::SettingsTitle:
            Painter.setFont(Bold);
            PaintText(Printout.SettingsTitle, top);
            break;
        case TLineKind::Setting:
            Painter.setFont(Body);
            PaintText(Printout.SettingsLines[static_cast<size_t>(line.Index)], top);
            break;
        }
    }

    const TPrintout& Printout;
    QPainter& Painter;
    QRectF Page;
    QFont Body;
    QFont Bold;
    QFont Header;
    qreal Line = 0;
    qreal HeaderHeight = 0;
    std::vector<qreal> ColumnLefts;
};
} // namespace

TPrintout PrintoutOf(const TAppState& all, const QString& dataFilePath)
{
    // Only the file's name, without its folder, goes into the printout, and a data set without a
    // file gives an empty name.
    const QString name = dataFilePath.isEmpty() ? QString() : QFileInfo(dataFilePath).fileName();
    const QString date = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    return BuildPrintout(all, name.toStdString(), date.toStdString());
}

void PrepareDevice(QPagedPaintDevice& device)
{
    // The pages are landscape with 12 mm margins on every side.
    device.setPageOrientation(QPageLayout::Landscape);
    device.setPageMargins(QMarginsF(kMarginMillimetres, kMarginMillimetres, kMarginMillimetres, kMarginMillimetres),
                          QPageLayout::Millimeter);
}

bool PaintPrintout(const TPrintout& printout, QPagedPaintDevice& device)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    TPagePainter pages(printout, painter, device);
    const std::vector<TPage> planned = Paginate(printout, pages.LinesPerPage());
    const int count = static_cast<int>(planned.size());
    for (int i = 0; i < count; ++i) {
        // Every page after the first needs newPage, and if that fails the printout stops with
        // false.
        if (i > 0 && !device.newPage())
            return false;
        pages.PaintPage(planned[static_cast<size_t>(i)], i + 1, count);
    }
    // The result of end() decides success, so a device that fails while finishing reports false.
    return painter.end();
}

bool PdfBytes(const TPrintout& printout, QByteArray& bytes)
{
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&pdf);
        writer.setResolution(kPdfResolution);
        writer.setCreator(QStringLiteral("QB-H52 Programmer"));
        writer.setTitle(QString::fromStdString(printout.Header));
        PrepareDevice(writer);
        if (!PaintPrintout(printout, writer))
            return false;
    }
    bytes = pdf.data();
    return true;
}

bool WritePdf(const TPrintout& printout, const QString& path, QString& error)
{
    QByteArray pdf;
    // Painting into memory has no reason of its own to fail; what can fail is the file.
    if (!PdfBytes(printout, pdf)) {
        // When painting fails, the error is left empty; only a failure of the file gets a reason.
        error.clear();
        return false;
    }
    std::string reason;
    if (WriteFileSafely(path.toStdString(), pdf.constData(), static_cast<size_t>(pdf.size()), reason))
        return true;
    error = QString::fromStdString(reason);
    return false;
}
