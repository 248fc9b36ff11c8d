// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/kit/Grid.h"

#include <QAbstractButton>
#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionHeader>
#include <QStyledItemDelegate>

// ---- The cells ----

class TGridModel : public QAbstractTableModel
{
  public:
    // One grid cell. Text is shown and edited, Value is kept beside it but never shown, Tip is the
    // tooltip, Color is the background when valid, and Lines holds the kLineLeft and kLineRight
    // bits that the delegate draws.
    struct TCell {
        QString Text;
        QString Value;
        QString Tip;
        QColor Color;
        Qt::Alignment Align = Qt::AlignLeft | Qt::AlignVCenter;
        bool ReadOnly = false;
        int Lines = 0;
    };

    // Counts of grid columns and rows, including the unused column 0 and rows 0 and 1; the model
    // shows Rows - 2 rows and Cols - FirstCol columns. For example, 5 columns, 10 rows and
    // FirstCol 2 give 3 model columns of 8 rows.
    int Cols = 1;
    int Rows = 2;
    // The first grid column shown as a scrolling column: 2 when column 1 is frozen, else 1.
    int FirstCol = 1;
    // Nesting depth of BeginUpdate; while it is above 0, Changed grows the dirty block instead of
    // signalling.
    int Batch = 0;
    // The cells a batch changed, as the smallest block of grid columns and rows holding them (empty when none):
    // an undo that changes one channel repaints one row, not the table.
    int DirtyLeft = 0;
    int DirtyTop = 0;
    // A right edge left of the left edge marks the dirty block as empty.
    int DirtyRight = -1;
    int DirtyBottom = -1;

    bool Valid(int col, int row) const { return col >= 0 && col < Cols && row >= 0 && row < Rows; }
    // Out-of-range reads return one shared default cell, so getters give empty values; Edit
    // returns null instead, so setters do nothing.
    const TCell& At(int col, int row) const
    {
        static const TCell none;
        // Row-major storage: with Cols 5, cell (2, 3) sits at 3 * 5 + 2 = 17.
        return Valid(col, row) ? Cells[static_cast<size_t>(row * Cols + col)] : none;
    }
    TCell* Edit(int col, int row) { return Valid(col, row) ? &Cells[static_cast<size_t>(row * Cols + col)] : nullptr; }

    void Reset(int cols, int rows, int firstCol)
    {
        beginResetModel();
        // Cols is at least firstCol and Rows at least 2, so the model counts never go negative:
        // Reset(1, 0, 2) gives Cols 2, Rows 2 and an empty table.
        Cols = std::max(cols, firstCol);
        Rows = std::max(rows, 2);
        FirstCol = firstCol;
        // Every cell is cleared, so text, colours, tips and read-only flags do not survive a
        // reset.
        Cells.assign(static_cast<size_t>(Cols * Rows), TCell());
        // Cols + c is cell (c, 1) in the title row, whose cells start out centred.
        for (int c = 0; c < Cols; ++c)
            Cells[static_cast<size_t>(Cols + c)].Align = Qt::AlignCenter;
        endResetModel();
    }

    void Changed(int col, int row)
    {
        if (Batch == 0) {
            EmitChanged(col, row, col, row);
            return;
        }
        // The first change of a batch starts the block at that one cell.
        if (DirtyRight < DirtyLeft) {
            DirtyLeft = DirtyRight = col;
            DirtyTop = DirtyBottom = row;
            return;
        }
        // Later changes grow the bounding box: (3, 5) and then (2, 8) give columns 2 to 3 and rows
        // 5 to 8.
        DirtyLeft = std::min(DirtyLeft, col);
        DirtyRight = std::max(DirtyRight, col);
        DirtyTop = std::min(DirtyTop, row);
        DirtyBottom = std::max(DirtyBottom, row);
    }

    // Tells the view about the block of grid cells from (left, top) to (right, bottom): the data cells in it, the
    // column titles of row 1 and the row titles of a frozen column 1.
    void EmitChanged(int left, int top, int right, int bottom)
    {
        // The grid may have shrunk since the cells changed.
        right = std::min(right, Cols - 1);
        bottom = std::min(bottom, Rows - 1);
        // Grid cells map to model indices by subtracting FirstCol from the column and 2 from the
        // row. With FirstCol 2, the block (1, 1) to (4, 6) gives dataChanged over model rows 0 to
        // 4 and columns 0 to 2, column titles 0 to 2, and row titles 0 to 4.
        const int firstData = std::max(left, FirstCol);
        if (bottom >= 2 && right >= firstData)
            emit dataChanged(index(std::max(top, 2) - 2, firstData - FirstCol), index(bottom - 2, right - FirstCol));
        if (top <= 1 && bottom >= 1 && right >= firstData)
            emit headerDataChanged(Qt::Horizontal, firstData - FirstCol, right - FirstCol);
        // Row titles exist only when column 1 is frozen into the vertical header.
        if (left <= 1 && right >= 1 && FirstCol == 2 && bottom >= 2)
            emit headerDataChanged(Qt::Vertical, std::max(top, 2) - 2, bottom - 2);
    }

    void EndBatch()
    {
        // Only the outermost EndBatch signals. The block is marked empty before signalling, so the
        // next batch starts fresh.
        if (--Batch > 0 || DirtyRight < DirtyLeft)
            return;
        const int left = DirtyLeft;
        const int right = DirtyRight;
        DirtyRight = DirtyLeft - 1;
        EmitChanged(left, DirtyTop, right, DirtyBottom);
    }

    // The table is flat: a valid parent has no children.
    int rowCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : Rows - 2; }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : Cols - FirstCol;
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        return CellData(At(index.column() + FirstCol, index.row() + 2), role);
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal)
            return role == Qt::BackgroundRole ? QVariant() : CellData(At(section + FirstCol, 1), role);
        // With column 1 frozen, vertical header section s shows cell (1, s + 2).
        if (FirstCol == 2)
            return CellData(At(1, section + 2), role);
        return QVariant();
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        const Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        // Read-only cells get no editor from the view; the grid reports them through CellOpened
        // instead.
        return At(index.column() + FirstCol, index.row() + 2).ReadOnly ? flags : flags | Qt::ItemIsEditable;
    }

  private:
    static QVariant CellData(const TCell& cell, int role)
    {
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            // Display and edit share Text, so the in-place editor opens with the current text.
            return cell.Text;
        case Qt::TextAlignmentRole:
            return static_cast<int>(cell.Align);
        case Qt::ToolTipRole:
            return cell.Tip.isEmpty() ? QVariant() : QVariant(cell.Tip);
        case Qt::BackgroundRole:
            return cell.Color.isValid() ? QVariant(QBrush(cell.Color)) : QVariant();
        default:
            return QVariant();
        }
    }

    std::vector<TCell> Cells;
};

// ---- Frozen title row and fixed column ----

namespace
{

// A title cell: a header section with its text wrapped at word breaks, so that a two-line title fits a
// narrow column.
void PaintTitle(QPainter* painter, const QWidget* widget, const QRect& rect, const QString& text,
                Qt::Alignment alignment, const QVariant& background)
{
    // Always drawn as an enabled, raised, active section in the middle position, whatever the
    // widget's state; the text is drawn separately so that it can wrap.
    QStyleOptionHeader option;
    option.initFrom(widget);
    option.state = QStyle::State_Enabled | QStyle::State_Raised;
    option.palette.setCurrentColorGroup(QPalette::Active);
    option.rect = rect;
    option.position = QStyleOptionHeader::Middle;
    // Both Button and Window are set, so styles that fill header sections from either one show the
    // tint.
    if (background.canConvert<QBrush>()) {
        option.palette.setBrush(QPalette::Button, background.value<QBrush>());
        option.palette.setBrush(QPalette::Window, background.value<QBrush>());
    }
    widget->style()->drawControl(QStyle::CE_HeaderSection, &option, painter, widget);
    painter->save();
    painter->setPen(option.palette.color(QPalette::Active, QPalette::ButtonText));
    // Inset by 2 pixels on the sides and 1 pixel at top and bottom, and wrapped at word breaks.
    painter->drawText(rect.adjusted(2, 1, -2, -1), static_cast<int>(alignment) | Qt::TextWordWrap, text);
    painter->restore();
}

// A header whose depth (height of the title row, width of the fixed column) is set by the grid.
class TGridHeader : public QHeaderView
{
  public:
    TGridHeader(Qt::Orientation orientation, QWidget* parent) : QHeaderView(orientation, parent)
    {
        // Titles cannot be clicked, so a click on a title neither selects nor sorts.
        setSectionsClickable(false);
        setHighlightSections(false);
        setDefaultAlignment(Qt::AlignCenter);
    }
    void SetDepth(int depth)
    {
        Depth = depth;
        updateGeometry();
    }
    QSize sizeHint() const override
    {
        const QSize hint = QHeaderView::sizeHint();
        // Depth replaces only the cross size (height for the title row, width for the fixed
        // column); the length comes from the base hint.
        return orientation() == Qt::Horizontal ? QSize(hint.width(), Depth) : QSize(Depth, hint.height());
    }

  protected:
    void paintSection(QPainter* painter, const QRect& rect, int section) const override
    {
        const auto alignment = model()->headerData(section, orientation(), Qt::TextAlignmentRole).toInt();
        PaintTitle(painter, this, rect, model()->headerData(section, orientation(), Qt::DisplayRole).toString(),
                   Qt::Alignment(alignment), model()->headerData(section, orientation(), Qt::BackgroundRole));
    }

  private:
    int Depth = 20;
};

TGridHeader* HeaderOf(QHeaderView* header)
{
    // The static cast holds because the TGrid constructor installs a TGridHeader as both headers.
    return static_cast<TGridHeader*>(header);
}

} // namespace

// ---- In-place text editor and side lines ----

class TGridDelegate : public QStyledItemDelegate
{
  public:
    explicit TGridDelegate(TGrid* grid) : QStyledItemDelegate(grid), Grid(grid) {}

    // Every editor is a single-line QLineEdit. It records its grid cell in properties for
    // commitData, sends its events through the grid's filter so clipboard input can be blocked,
    // may be adjusted by the Setup callback, and is kept in Editor for EndEdit.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        const int col = Grid->ColOf(index);
        const int row = Grid->RowOf(index);
        auto* editor = new QLineEdit(parent);
        editor->setFrame(false);
        editor->setAlignment(Grid->Alignment(col, row));
        editor->setContextMenuPolicy(Qt::NoContextMenu);
        editor->setAcceptDrops(false);
        editor->installEventFilter(Grid);
        editor->setProperty("gridCol", col);
        editor->setProperty("gridRow", row);
        if (Grid->Setup)
            Grid->Setup(col, row, editor);
        Grid->Editor = editor;
        return editor;
    }

    // The grid takes the typed text itself when the editor closes (TGrid::commitData).
    void setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const override {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        // Side lines are drawn in the text colour on top of the normal painting.
        const int lines = Grid->Lines(Grid->ColOf(index), Grid->RowOf(index));
        if (lines == 0)
            return;
        painter->save();
        painter->setPen(option.palette.color(QPalette::Text));
        if (lines & TGrid::kLineLeft)
            painter->drawLine(option.rect.topLeft(), option.rect.bottomLeft());
        if (lines & TGrid::kLineRight)
            painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
        painter->restore();
    }

  private:
    TGrid* Grid;
};

// ---- The grid ----

namespace
{

// The keys that open the current cell as a spreadsheet does: Enter, F2 and a typed character (which the opened
// editor or list then receives). Keys with Ctrl or Alt belong to the menus.
bool OpensCell(const QKeyEvent* key)
{
    // Ctrl, Alt and Meta chords never open a cell.
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_F2)
        return true;
    // Only a printable first character counts, so keys with empty or control text, such as arrows
    // and Tab, do not open a cell.
    return !key->text().isEmpty() && key->text()[0].isPrint();
}

bool IsClipboardKey(const QKeyEvent* key)
{
    // matches uses the platform's key bindings, so every platform's copy, cut and paste keys are
    // caught.
    return key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Cut) || key->matches(QKeySequence::Paste);
}

// Keys and the middle button (which pastes the X11 selection) that would reach the clipboard.
bool IsClipboardEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        return IsClipboardKey(static_cast<QKeyEvent*>(event));
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
        return static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton;
    default:
        return false;
    }
}

} // namespace

TGrid::TGrid(QWidget* parent) : QTableView(parent), Model(std::make_unique<TGridModel>())
{
    // Both headers are replaced before setModel, so HeaderOf can cast them.
    setHorizontalHeader(new TGridHeader(Qt::Horizontal, this));
    setVerticalHeader(new TGridHeader(Qt::Vertical, this));
    setModel(Model.get());
    setItemDelegate(new TGridDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::DoubleClicked);
    setTabKeyNavigation(true);
    setContextMenuPolicy(Qt::NoContextMenu);
    setDragEnabled(false);
    setAcceptDrops(false);
    setSortingEnabled(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setSectionsMovable(false);
    horizontalHeader()->setMinimumSectionSize(8);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(8);
    verticalHeader()->hide();
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this] { HideOverlay(); });
    // The corner button is found as a direct child button; the event filter replaces its painting
    // with the title of cell (1, 1).
    Corner = findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
    if (Corner)
        Corner->installEventFilter(this);
    SetTitleHeight(20);
    SetRowHeight(20);
    // Starts with only column 0 and rows 0 and 1, so the view shows no cells until SetSize is
    // called.
    SetSize(1, 2);
}

TGrid::~TGrid()
{
    // The view must let go of the model before the model is destroyed.
    setModel(nullptr);
}

void TGrid::SetSize(int colCount, int rowCount)
{
    // An open edit is finished first, so typed text reaches its cell and EditEnded before the
    // cells are cleared.
    if (IsEditing())
        EndEdit();
    HideOverlay();
    Model->Reset(colCount, rowCount, Model->FirstCol);
    // Widths are stored per grid column, 64 pixels each by default; column 0 is kept at 0 and
    // never applied.
    Widths.assign(static_cast<size_t>(Model->Cols), 64);
    Widths[0] = 0;
    ApplyColWidths();
}

int TGrid::ColCount() const
{
    return Model->Cols;
}

int TGrid::RowCount() const
{
    return Model->Rows;
}

void TGrid::SetFixedColumn(bool fixed)
{
    const int firstCol = fixed ? 2 : 1;
    // Changing the frozen column resets the grid through SetSize, which clears every cell; setting
    // the same value again changes nothing.
    if (firstCol == Model->FirstCol)
        return;
    Model->FirstCol = firstCol;
    SetSize(Model->Cols, Model->Rows);
    verticalHeader()->setVisible(fixed);
}

void TGrid::SetTitleHeight(int height)
{
    HeaderOf(horizontalHeader())->SetDepth(height);
}

void TGrid::SetRowHeight(int height)
{
    verticalHeader()->setDefaultSectionSize(height);
}

void TGrid::SetColWidth(int col, int width)
{
    // Column 0 and columns out of range are ignored.
    if (col <= 0 || col >= Model->Cols)
        return;
    Widths[static_cast<size_t>(col)] = width;
    // Scrolling columns are sized on the view; the frozen column 1's width becomes the vertical
    // header's depth.
    if (col >= Model->FirstCol)
        setColumnWidth(col - Model->FirstCol, width);
    else
        HeaderOf(verticalHeader())->SetDepth(width);
}

int TGrid::ColWidth(int col) const
{
    // Scrolling columns report the view's live width, which includes resizing by the user; the
    // frozen column reports its stored width, and anything else reports 0.
    if (col >= Model->FirstCol && col < Model->Cols)
        return columnWidth(col - Model->FirstCol);
    return col > 0 && col < Model->Cols ? Widths[static_cast<size_t>(col)] : 0;
}

void TGrid::ApplyColWidths()
{
    for (int col = 1; col < Model->Cols; ++col)
        SetColWidth(col, Widths[static_cast<size_t>(col)]);
}

QString TGrid::Text(int col, int row) const
{
    return Model->At(col, row).Text;
}

void TGrid::SetText(int col, int row, const QString& text)
{
    // Only a real change signals. The corner paints the text of cell (1, 1), so that cell also
    // repaints the corner.
    if (auto* cell = Model->Edit(col, row); cell && cell->Text != text) {
        cell->Text = text;
        Model->Changed(col, row);
        if (col == 1 && row == 1 && Corner)
            Corner->update();
    }
}

QString TGrid::Value(int col, int row) const
{
    return Model->At(col, row).Value;
}

QString TGrid::Tip(int col, int row) const
{
    return Model->At(col, row).Tip;
}

void TGrid::SetTip(int col, int row, const QString& tip)
{
    // Tips and values do not signal a change; the view reads the tooltip from the model when it is
    // shown.
    if (auto* cell = Model->Edit(col, row))
        cell->Tip = tip;
}

void TGrid::SetValue(int col, int row, const QString& value)
{
    if (auto* cell = Model->Edit(col, row))
        cell->Value = value;
}

bool TGrid::ReadOnly(int col, int row) const
{
    return Model->At(col, row).ReadOnly;
}

void TGrid::SetReadOnly(int col, int row, bool readOnly)
{
    if (auto* cell = Model->Edit(col, row))
        cell->ReadOnly = readOnly;
}

Qt::Alignment TGrid::Alignment(int col, int row) const
{
    return Model->At(col, row).Align;
}

void TGrid::SetAlignment(int col, int row, Qt::Alignment alignment)
{
    if (auto* cell = Model->Edit(col, row); cell && cell->Align != alignment) {
        cell->Align = alignment;
        Model->Changed(col, row);
    }
}

namespace
{
// The palette's base with a share (0 to 1) of its highlight.
QColor BaseWithHighlight(const QPalette& palette, float highlightShare)
{
    const QColor base = palette.color(QPalette::Base);
    const QColor highlight = palette.color(QPalette::Highlight);
    // Each colour channel is mixed linearly: with a share of 0.2, a base of 1.0 and a highlight of
    // 0.0 give 0.8.
    const auto mix = [&](float a, float b) { return a + (b - a) * highlightShare; };
    return QColor::fromRgbF(mix(base.redF(), highlight.redF()), mix(base.greenF(), highlight.greenF()),
                            mix(base.blueF(), highlight.blueF()));
}
} // namespace

QColor RowTint(const QPalette& palette)
{
    return BaseWithHighlight(palette, 0.2F);
}

QColor SelectionTint(const QPalette& palette)
{
    return BaseWithHighlight(palette, 0.45F);
}

QColor TGrid::Color(int col, int row) const
{
    return Model->At(col, row).Color;
}

void TGrid::SetColor(int col, int row, const QColor& color)
{
    if (auto* cell = Model->Edit(col, row); cell && cell->Color != color) {
        cell->Color = color;
        Model->Changed(col, row);
    }
}

int TGrid::Lines(int col, int row) const
{
    return Model->At(col, row).Lines;
}

void TGrid::SetLines(int col, int row, int lines)
{
    if (auto* cell = Model->Edit(col, row); cell && cell->Lines != lines) {
        cell->Lines = lines;
        Model->Changed(col, row);
    }
}

void TGrid::BeginUpdate()
{
    // Calls may nest; only the matching outermost EndUpdate signals.
    ++Model->Batch;
}

void TGrid::EndUpdate()
{
    // An EndUpdate without a matching BeginUpdate is ignored.
    if (Model->Batch > 0)
        Model->EndBatch();
}

QModelIndex TGrid::IndexOf(int col, int row) const
{
    // Title rows and columns left of FirstCol map to negative model positions, which give an
    // invalid index.
    return Model->index(row - 2, col - Model->FirstCol);
}

int TGrid::ColOf(const QModelIndex& index) const
{
    // 0 stands for no cell, because data cells start at column 1 and row 2.
    return index.isValid() ? index.column() + Model->FirstCol : 0;
}

int TGrid::RowOf(const QModelIndex& index) const
{
    return index.isValid() ? index.row() + 2 : 0;
}

int TGrid::Col() const
{
    return ColOf(currentIndex());
}

int TGrid::Row() const
{
    return RowOf(currentIndex());
}

void TGrid::SetCurrentCell(int col, int row)
{
    const QModelIndex index = IndexOf(col, row);
    if (index.isValid())
        setCurrentIndex(index);
}

QRect TGrid::CellRect(int col, int row) const
{
    const QModelIndex index = IndexOf(col, row);
    if (!index.isValid())
        return QRect();
    const QRect rect = visualRect(index);
    // visualRect is in viewport coordinates; the result is moved into the grid's own coordinates.
    return QRect(viewport()->mapTo(this, rect.topLeft()), rect.size());
}

bool TGrid::EditCell(int col, int row)
{
    const QModelIndex index = IndexOf(col, row);
    if (!index.isValid())
        return false;
    // Any open editor is committed before the new one opens.
    if (IsEditing())
        EndEdit();
    setCurrentIndex(index);
    // AllEditTriggers opens the cell whatever the edit triggers are; the result is false for a
    // read-only cell, because the model does not mark it editable.
    return edit(index, QAbstractItemView::AllEditTriggers, nullptr);
}

void TGrid::EndEdit()
{
    // commitData records the text, and closeEditor applies it; with NoHint the cursor does not
    // move.
    if (IsEditing() && Editor) {
        QWidget* editor = Editor;
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

bool TGrid::IsEditing() const
{
    return state() == QAbstractItemView::EditingState;
}

void TGrid::SetEditorSetup(std::function<void(int col, int row, QLineEdit* editor)> setup)
{
    Setup = std::move(setup);
}

// Left empty, so typing never jumps to a cell whose text matches.
void TGrid::keyboardSearch(const QString&) {}

void TGrid::PlaceOverCell(QWidget* widget, int col, int row)
{
    HideOverlay();
    // The cell is scrolled into view first; when its rectangle is still empty, the widget stays
    // hidden.
    scrollTo(IndexOf(col, row));
    const QRect cell = CellRect(col, row);
    if (cell.isEmpty())
        return;
    QWidget* parent = widget->parentWidget();
    // Mapped through global coordinates, because the widget may belong to another parent than the
    // grid.
    const QPoint topLeft = parent ? parent->mapFromGlobal(mapToGlobal(cell.topLeft())) : cell.topLeft();
    // ColWidth gives the header depth for a frozen column 1, so the widget matches that cell's
    // width too.
    widget->setGeometry(QRect(topLeft, QSize(ColWidth(col), cell.height())));
    widget->show();
    widget->raise();
    widget->setFocus();
    Overlay = widget;
}

void TGrid::HideOverlay()
{
    if (!Overlay || !Overlay->isVisible())
        return;
    QWidget* focus = QApplication::focusWidget();
    // Focus goes back to the grid before hiding, so it does not jump to another widget.
    if (focus && (focus == Overlay || Overlay->isAncestorOf(focus)))
        setFocus();
    Overlay->hide();
}

void TGrid::keyPressEvent(QKeyEvent* event)
{
    // The grid has no clipboard commands.
    if (IsClipboardKey(event)) {
        // Accepted here, so the key goes neither to the base class nor to a parent.
        event->accept();
        return;
    }
    const QModelIndex current = currentIndex();
    if (current.isValid() && !IsEditing() && OpensCell(event)) {
        const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        // Editable cells open in place; read-only cells emit CellOpened with the typed character,
        // or empty text for Enter and F2, so a receiver can open its own control.
        if (!ReadOnly(ColOf(current), RowOf(current))) {
            // F2 and typed characters open the text editor the usual way; Enter opens it with the text selected.
            if (enter)
                EditCell(ColOf(current), RowOf(current));
            else
                QTableView::keyPressEvent(event);
            return;
        }
        const bool typed = !enter && event->key() != Qt::Key_F2;
        emit CellOpened(ColOf(current), RowOf(current), typed ? event->text() : QString());
        return;
    }
    QTableView::keyPressEvent(event);
}

void TGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QModelIndex pressed = indexAt(event->position().toPoint());
    // A double click on a read-only cell emits CellOpened with empty text instead of trying to
    // open an editor.
    if (pressed.isValid() && ReadOnly(ColOf(pressed), RowOf(pressed))) {
        emit CellOpened(ColOf(pressed), RowOf(pressed), QString());
        return;
    }
    QTableView::mouseDoubleClickEvent(event);
}

void TGrid::mousePressEvent(QMouseEvent* event)
{
    const QModelIndex pressed = indexAt(event->position().toPoint());
    QTableView::mousePressEvent(event);
    // Compared after the base class has moved the current cell, so a press that makes a cell
    // current also emits CellPressed.
    if (pressed.isValid() && pressed == currentIndex())
        emit CellPressed(ColOf(pressed), RowOf(pressed));
}

void TGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    if (current.isValid())
        emit CellSelected(ColOf(current), RowOf(current));
}

void TGrid::commitData(QWidget* editor)
{
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (!line)
        return;
    // The text and cell are kept aside, not written to the model, because setModelData does
    // nothing.
    HasPending = true;
    PendingText = line->text();
    PendingCol = line->property("gridCol").toInt();
    PendingRow = line->property("gridRow").toInt();
}

// Enter, Tab and Shift+Tab end the edit and move the cell cursor as a spreadsheet does (down, right, left) without
// opening the next cell, so that a column of frequencies can be typed one after the other.
void TGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    // Only RevertModelCache is passed on; every other hint becomes NoHint, so the base class
    // neither moves nor opens the next cell, and MoveAfterEdit does the moving.
    QTableView::closeEditor(editor,
                            hint == QAbstractItemDelegate::RevertModelCache ? hint : QAbstractItemDelegate::NoHint);
    // A revert normally comes without commitData, so nothing is pending and the cursor stays where
    // it is.
    if (!HasPending)
        return;
    // Told only now, with the editor gone, so that a message box shown by the receiver cannot end the
    // same edit a second time.
    HasPending = false;
    // Unchanged text emits no EditEnded, but the cursor still moves.
    if (PendingText != Text(PendingCol, PendingRow)) {
        SetText(PendingCol, PendingRow, PendingText);
        emit EditEnded(PendingCol, PendingRow, PendingText);
    }
    MoveAfterEdit(hint);
}

void TGrid::MoveAfterEdit(QAbstractItemDelegate::EndEditHint hint)
{
    // Enter (SubmitModelCache) moves down, Tab moves to the next cell, Shift+Tab to the previous
    // one, and any other hint stays put.
    CursorAction move = MoveDown;
    if (hint == QAbstractItemDelegate::EditNextItem)
        move = MoveNext;
    else if (hint == QAbstractItemDelegate::EditPreviousItem)
        move = MovePrevious;
    else if (hint != QAbstractItemDelegate::SubmitModelCache)
        return;
    const QModelIndex next = moveCursor(move, Qt::NoModifier);
    if (next.isValid())
        setCurrentIndex(next);
}

void TGrid::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    // The overlay is placed in pixel positions over one cell, so any scroll hides it.
    HideOverlay();
}

bool TGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Corner && event->type() == QEvent::Paint) {
        PaintCorner();
        // Returning true keeps the button's own painting from running.
        return true;
    }
    // Clipboard keys and the middle button are swallowed in the in-place editor, as they are in
    // keyPressEvent.
    if (watched == Editor && IsClipboardEvent(event))
        return true;
    return QTableView::eventFilter(watched, event);
}

// The corner above the fixed column shows that column's title.
void TGrid::PaintCorner()
{
    QPainter painter(Corner);
    PaintTitle(&painter, Corner, Corner->rect(), Text(1, 1), Alignment(1, 1), QVariant());
}
