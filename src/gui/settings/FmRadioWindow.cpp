// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/settings/FmRadioWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <optional>

#include "core/files/StartUp.h"
#include "core/files/TypedValues.h"
#include "core/model/FmCodec.h"
#include "core/model/Numbers.h"
#include "core/model/SettingTexts.h"
#include "core/model/Views.h"
#include "gui/kit/FormKit.h"
#include "gui/kit/Grid.h"
#include "gui/kit/MessageBox.h"

namespace
{
// Builds and runs the FM radio settings window. One page holds the current frequency, the step
// list, the receiver check and the read-only scan limits; the other holds a grid that shows 25
// memory channels as three pairs of number and frequency columns. Fill (which first lays out the
// grid) or Load reads values from gAll into the controls. A value is written back as it changes:
// the list and the check at once through SettingChanged, and a frequency when its editing ends.
// Each of these paths ends by committing the edit. The Loading flag and the RxGuard and RxTyped
// flags keep text that the code itself puts into controls from being written back as an edit.
constexpr int kMemoryCount = 25;
constexpr int kGridCols = 7;
constexpr int kGridRows = 12;
constexpr int kFirstDataRow = 2;
// These are the channel rows of each column pair. With the titles in row 1, the data fills rows 2
// to 11, which makes kGridRows 12.
constexpr int kRowsPerPair = 10;
// This is the longest text that the frequency box or a grid cell editor accepts.
constexpr int kMaxFreqLength = 9;
constexpr int kNumberWidth = 50;
constexpr int kFreqWidth = 100;
constexpr int kTitleHeight = 23;

// The FM channel a frequency cell holds (column 2, 4 or 6; rows 2 to 11): 0 for a cell with no channel.
int ChannelOf(int col, int row)
{
    // Each column pair starts ten channels further on. Column 2 row 2 gives 1, column 4 row 11
    // gives 20 and column 6 row 6 gives 25. Column 6 row 7 would give 26, which is past the 25
    // memories, so it returns 0.
    const int channel = (col / 2 - 1) * kRowsPerPair + row - 1;
    return channel <= kMemoryCount ? channel : 0;
}

// What a frequency shows: the decoded value, or nothing for an empty memory.
QString FmText(int channel)
{
    // A decoded value of 0 or less stands for an empty memory and shows as a blank cell.
    const double mhz = DecodeFmChannel(gAll, channel);
    return mhz > 0 ? QString::fromStdString(FormatFreq(mhz)) : QString();
}

// Stores a typed frequency and returns the text to show. A text that is no number is refused with a message
// before anything is written, so the channel keeps its value and its empty mark.
std::optional<QString> StoreFmText(int channel, const QString& typed)
{
    const std::string text = typed.trimmed().toStdString();
    // An empty text is not refused but passed on to SetFmChannel, and the caller shows the text
    // SetFmChannel returns rather than what was typed.
    if (!text.empty() && !TryParseDouble(text)) {
        ShowMessageBox(QString::fromStdString(gLanguage.Caution),
                       QString::fromStdString(FmRefusal(gLanguage, gAll, text)), TMessageKind::Warning);
        return std::nullopt;
    }
    const std::string stored = SetFmChannel(gAll, channel, text);
    // FmNote compares the typed text with the stored one, and only a non-empty note reaches the
    // status bar.
    if (const std::string note = FmNote(gLanguage, gAll, text, stored); !note.empty())
        ShowNote(note);
    return QString::fromStdString(stored);
}

// This is a read-only, right-aligned box for one end of the FM scan range, and LoadFmSettings
// fills it from the limits in gAll.
QLineEdit* BoundBox(QWidget* parent, const char* name)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setReadOnly(true);
    box->setAlignment(Qt::AlignRight);
    box->setMaximumWidth(70);
    return box;
}
} // namespace

TFmRadioWindow::TFmRadioWindow(QWidget* parent) : TSettingsWindow(parent)
{
    // The object name is the key that SettingsWindowTitle looks the caption up by, so it must be
    // set before the title.
    setObjectName(QStringLiteral("fFmFun"));
    setWindowTitle(ToQt(SettingsWindowTitle(objectName().toStdString())));
    auto* layout = new QGridLayout(this);
    pcFm = new QTabWidget(this);
    pcFm->setObjectName(QStringLiteral("pcFm"));
    pcFm->addTab(BuildInformationPage(), QStringLiteral("Information"));
    pcFm->addTab(BuildChannelPage(), QStringLiteral("Memory Channel"));
    layout->addWidget(pcFm, 0, 0, 1, 2);
    layout->addWidget(AddCloseButton(), 1, 1, Qt::AlignRight);
}

QWidget* TFmRadioWindow::BuildInformationPage()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("cxtbBase"));
    auto* grid = new QGridLayout(page);
    QLabel* rxLabel = AddLabel(grid, 0, 0, "L0", QStringLiteral("Freq. Channel[MHz]"));
    cxRx = new QLineEdit(page);
    rxLabel->setBuddy(cxRx);
    cxRx->setObjectName(QStringLiteral("cxRx"));
    cxRx->setAlignment(Qt::AlignRight);
    cxRx->setMaxLength(kMaxFreqLength);
    TKeyFilter::Install(cxRx, TKeyFilter::Frequency);
    grid->addWidget(cxRx, 0, 1, 1, 3);
    cxStep = AddSetting(grid, 1, 0, TSetting::FmStep);
    // The list is taken out of the grid and put back spanning columns 1 to 3, the same span as
    // cxRx above it.
    grid->removeWidget(cxStep);
    grid->addWidget(cxStep, 1, 1, 1, 3);
    cxFmDw = NewSettingCheck(page, TSetting::FmReceiverOn);
    grid->addWidget(cxFmDw, 2, 0, 1, 4);
    AddLabel(grid, 3, 0, "L6", QStringLiteral("FM Scan Range[MHz]"));
    cxFM_Min = BoundBox(page, "cxFM_Min");
    grid->addWidget(cxFM_Min, 3, 1);
    // This is a disabled red dash that only separates the lower and the upper scan limit.
    cxLine = new QLineEdit(QStringLiteral("-------"), page);
    cxLine->setObjectName(QStringLiteral("cxLine"));
    cxLine->setReadOnly(true);
    cxLine->setEnabled(false);
    cxLine->setAlignment(Qt::AlignCenter);
    cxLine->setFrame(false);
    cxLine->setStyleSheet(QStringLiteral("color: red; background: transparent"));
    cxLine->setMaximumWidth(50);
    grid->addWidget(cxLine, 3, 2);
    cxFM_Max = BoundBox(page, "cxFM_Max");
    grid->addWidget(cxFM_Max, 3, 3);

    // textEdited fires on user typing but not on setText, so RxTyped marks only a frequency that
    // the user changed.
    connect(cxRx, &QLineEdit::textEdited, this, [this] { RxTyped = true; });
    // Only a typed frequency is stored: leaving the box untouched must not store the text it shows.
    connect(cxRx, &QLineEdit::editingFinished, this, [this] {
        if (RxTyped)
            cxRxChange();
    });
    // Both controls store through SettingChanged, which returns at once while Loading is set.
    connect(cxStep, &QComboBox::currentIndexChanged, this, [this] { SettingChanged(cxStep); });
    connect(cxFmDw, &QCheckBox::toggled, this, [this] { SettingChanged(cxFmDw); });
    return page;
}

QWidget* TFmRadioWindow::BuildChannelPage()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("cxChannel"));
    auto* layout = new QVBoxLayout(page);
    // The grid's titles come from these two labels, so that the language file reaches them.
    LNo = new QLabel(QStringLiteral("No."), page);
    LNo->setObjectName(QStringLiteral("LNo"));
    LNo->hide();
    // The frequency label takes its caption and name from the settings row, and the grid takes
    // that row's control name.
    const TSettingRow& frequencies = SettingRow(TSetting::FmFrequencies);
    LFreq = new QLabel(ToQt(frequencies.Caption), page);
    LFreq->setObjectName(ToQt(frequencies.LabelName));
    LFreq->hide();
    gvData = new TGrid(page);
    gvData->setObjectName(ToQt(frequencies.ControlName));
    layout->addWidget(gvData);
    // Sized for all three column pairs and ten rows before the window takes its size in the document area.
    const int frame = 2 * gvData->frameWidth();
    gvData->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    gvData->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The width is three pairs of 50 and 100 pixels, which is 450 plus twice the frame width. The
    // height is the title row plus ten data rows.
    gvData->setMinimumSize(3 * (kNumberWidth + kFreqWidth) + frame,
                           kTitleHeight + kRowsPerPair * gvData->verticalHeader()->defaultSectionSize() + frame);
    // Each cell editor that the grid opens gets the same length limit and key filter as cxRx.
    gvData->SetEditorSetup([](int, int, QLineEdit* editor) {
        editor->setMaxLength(kMaxFreqLength);
        TKeyFilter::Install(editor, TKeyFilter::Frequency);
    });
    connect(gvData, &TGrid::CellPressed, this, &TFmRadioWindow::gvDataPressed);
    connect(gvData, &TGrid::EditEnded, this, &TFmRadioWindow::gvDataEditEnded);
    return page;
}

void TFmRadioWindow::Fill()
{
    // Fill lays out the grid before it loads values; Load only reloads values into a grid that is
    // already laid out.
    BuildFmGrid();
    LoadFmSettings();
}

void TFmRadioWindow::Load()
{
    LoadFmSettings();
}

void TFmRadioWindow::BuildFmGrid()
{
    const QColor face = palette().color(QPalette::Button);
    gvData->BeginUpdate();
    // The three pairs sit in columns 1 to 6, with titles in row 1 and channels in rows 2 to 11.
    gvData->SetSize(kGridCols, kGridRows);
    gvData->SetTitleHeight(kTitleHeight);
    for (int c = 1; c < kGridCols; ++c) {
        // Odd columns hold channel numbers and find their channel through the frequency column to
        // their right. For example, column 3 row 2 uses ChannelOf(4, 2), which is 11.
        const bool number = c % 2 == 1;
        gvData->SetColWidth(c, number ? kNumberWidth : kFreqWidth);
        gvData->SetText(c, 1, number ? LNo->text() : LFreq->text());
        for (int r = kFirstDataRow; r < kGridRows; ++r) {
            const int channel = ChannelOf(c + (number ? 1 : 0), r);
            gvData->SetAlignment(c, r, number ? Qt::AlignCenter : Qt::AlignRight | Qt::AlignVCenter);
            gvData->SetLines(c, r, TGrid::kLineRight);
            if (number) {
                gvData->SetColor(c, r, face);
                // Number cells past channel 25 stay blank, and gvDataPressed relies on that blank
                // to ignore them.
                gvData->SetText(c, r, channel ? QString::number(channel) : QString());
            }
            // Only a frequency cell that has a channel can be edited.
            gvData->SetReadOnly(c, r, number || channel == 0);
        }
    }
    gvData->EndUpdate();
}

void TFmRadioWindow::LoadFmChannels()
{
    // RxGuard and the cleared RxTyped keep the reloaded text from counting as a typed frequency.
    RxGuard = true;
    cxRx->setText(QString::fromStdString(FormatFreq(DecodeFmChannel(gAll, kFmCurrent))));
    RxTyped = false;
    RxGuard = false;
    gvData->BeginUpdate();
    // Only frequency columns 2, 4 and 6 are refilled, because BuildFmGrid already wrote the
    // numbers.
    for (int c = 2; c < kGridCols; c += 2)
        for (int r = kFirstDataRow; r < kGridRows; ++r)
            if (const int channel = ChannelOf(c, r))
                gvData->SetText(c, r, FmText(channel));
    gvData->EndUpdate();
}

void TFmRadioWindow::LoadFmSettings()
{
    LoadFmChannels();
    LoadLists();
    LoadCheck(cxFmDw, TSetting::FmReceiverOn);
    cxFM_Min->setText(QString::fromStdString(FormatFixed(gAll.FmMinLimit, 3)));
    cxFM_Max->setText(QString::fromStdString(FormatFixed(gAll.FmMaxLimit, 3)));
}

void TFmRadioWindow::StoreFmSettings()
{
    StoreLists();
    StoreCheck(cxFmDw, TSetting::FmReceiverOn);
}

void TFmRadioWindow::SettingChanged(const QWidget* changed)
{
    if (Loading)
        return;
    // Both the list and the check are written back, whichever one changed, and then one edit is
    // committed that names the changed control.
    StoreFmSettings();
    CommitControlEdit(changed);
}

void TFmRadioWindow::cxRxChange()
{
    // Loading covers a reload. RxGuard turns away any call that arrives while one call is already
    // storing and resetting the text.
    if (Loading || RxGuard)
        return;
    RxGuard = true;
    const std::optional<QString> shown = StoreFmText(kFmCurrent, cxRx->text());
    // A refused text is replaced by the channel's stored value, so the box never keeps a value
    // that was not written.
    cxRx->setText(shown ? *shown : QString::fromStdString(FormatFreq(DecodeFmChannel(gAll, kFmCurrent))));
    RxTyped = false;
    RxGuard = false;
    CommitControlEdit(cxRx);
}

void TFmRadioWindow::FormDeactivate()
{
    // A cell that is still being edited and a typed but unfinished frequency are both stored
    // before the window loses activation.
    gvData->EndEdit();
    if (RxTyped)
        cxRxChange();
}

// A press on a channel's number or frequency cell edits its frequency; cells of channels 26 onward have
// neither a number nor an editor.
void TFmRadioWindow::gvDataPressed(int col, int row)
{
    // A press in column 3 or column 4 gives number column 3. Column 0 gives -1 and is ignored, and
    // so is a number cell that was left blank.
    const int numberCol = col % 2 == 1 ? col : col - 1;
    if (numberCol < 1 || gvData->Text(numberCol, row).isEmpty())
        return;
    // A press on a number cell first moves the current cell to its frequency cell, then opens the
    // editor there.
    if (col != numberCol + 1)
        gvData->SetCurrentCell(numberCol + 1, row);
    gvData->EditCell(numberCol + 1, row);
}

void TFmRadioWindow::gvDataEditEnded(int col, int row, const QString& text)
{
    // Cells without a memory give 0 and are not stored.
    const int channel = ChannelOf(col, row);
    if (channel == 0)
        return;
    const std::optional<QString> shown = StoreFmText(channel, text);
    gvData->SetText(col, row, shown ? *shown : FmText(channel));
    // The caption names the channel and the field, and it takes the field from LFreq's text so
    // that the language file's caption is used.
    CommitFieldEdit(QStringLiteral("FM ") + ChannelStepName(channel) + u' ' + StepFieldName(LFreq->text()));
}
