// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/channels/BatchEditor.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "core/files/StartUp.h"
#include "core/files/TypedValues.h"
#include "core/model/DataSetDiff.h"
#include "core/model/Encodings.h"
#include "core/model/Numbers.h"
#include "core/model/Views.h"
#include "gui/channels/ChannelControls.h"
#include "gui/kit/ApplyLanguage.h"
#include "gui/kit/MessageBox.h"

namespace
{
using F = TChannelField;
// The largest step or offset StepValue accepts, and the largest TX to RX split cxTx_FreqChange
// keeps.
constexpr double kMaxStep = 99.995;
// The tone lists' item count: item 0 is the empty "None" choice and items 1 to 262 are tones.
constexpr int kToneCount = 263;
// The highest tone item, which bounds the step boxes, ClampTone and the random picks.
constexpr int kLastTone = kToneCount - 1;

// Range comes first; the From and To boxes start at 1 to 1 until showEvent knows the channel
// count.
QSpinBox* NewSpin(QWidget* parent, const char* name, int min, int max)
{
    auto* spin = new QSpinBox(parent);
    spin->setObjectName(QString::fromLatin1(name));
    spin->setRange(min, max);
    return spin;
}

QGroupBox* NewGroup(QWidget* parent, const char* name, const char* caption)
{
    auto* group = new QGroupBox(QString::fromUtf8(caption), parent);
    group->setObjectName(QString::fromLatin1(name));
    return group;
}

// Makes radio buttons that share a group box exclusive among themselves only.
void Exclusive(QWidget* parent, std::initializer_list<QRadioButton*> buttons)
{
    // Radio buttons in one parent are otherwise all exclusive together; a QButtonGroup confines
    // each choice to its own buttons, so the TX Freq box can hold three separate choices. The
    // group is parented and goes with the box.
    auto* group = new QButtonGroup(parent);
    for (QRadioButton* button : buttons)
        group->addButton(button);
}

QComboBox* NewToneList(QWidget* parent, const char* name)
{
    QStringList items;
    for (const std::string& tone : ToneList())
        items << ToQt(tone);
    // Item indexes are the tone items that ToneItemText and ClampTone work with.
    QComboBox* list = NewList(parent, name, items);
    list->setProperty("tag", -3);
    return list;
}

std::string ToneItemText(int item)
{
    // Item 0, and -1 when a list has no current item, give an empty text; the callers keep items
    // within 0 to 262 through ClampTone and the random picks.
    return item <= 0 ? std::string() : ToneList()[static_cast<size_t>(item)];
}

// A frequency plus or minus a step, kept to the image's 10 Hz resolution so that a long run does not drift.
double Stepped(double frequency, double step, bool up)
{
    // The sum goes through FormatFreq and back, so the rounding happens at every step and does not
    // add up over many channels.
    return ParseDouble(FormatFreq(up ? frequency + step : frequency - step));
}

bool OutOfBands(double frequency)
{
    // The text is empty, so only the number is checked; AdvanceWork keeps the last frequency when
    // this is true, and FillChannel moves TX to a band edge.
    return CheckFreqRange(gAll, std::string(), frequency);
}

// A begin frequency box: empty means the lowest enabled band edge; outside every band the first band's low
// edge; then on the tuning grid.
double BeginFreq(const QLineEdit* box)
{
    // Starts from the lowest band edge, which CheckFreqRange may replace with the typed value;
    // RoundToStep then puts the result on the grid.
    double frequency = NearestBandEdge(gAll, false, -1.0);
    CheckFreqRange(gAll, ToStd(box->text().trimmed()), frequency);
    int code = 2;
    RoundToStep(gAll, frequency, code);
    return frequency;
}

double StepValue(const QLineEdit* box)
{
    // Text that does not parse gives 0, as does a negative step or one above 99.995: "120" and
    // "-1" both become 0, so the range keeps one frequency.
    const double step = TryParseDouble(ToStd(box->text())).value_or(0.0);
    return step < 0.0 || step > kMaxStep ? 0.0 : step;
}

void CommitStep(QLineEdit* box)
{
    // Rewrites the box in the form FormatFreq gives, so what is shown is what Apply will use;
    // "abc" shows as zero.
    box->setText(ToQt(FormatFreq(StepValue(box))));
}

int ClampTone(int item)
{
    // Stepping past either end stops there: 260 + 5 gives 262, and 3 − 5 gives 0, which stores no
    // tone.
    return std::clamp(item, 0, kLastTone);
}
} // namespace

int TPickRandom::Next(int count)
{
    // A multiply-and-add step, then Seed taken as a fraction of 2^32 and scaled by count;
    // FillChannel passes 262 and adds 1, giving tones 1 to 262.
    Seed = Seed * 134775813u + 1u;
    return static_cast<int>((static_cast<uint64_t>(count) * Seed) >> 32);
}

TPickRandom& BatchRandom()
{
    // One generator for the process, so each Apply continues the sequence where the last left off.
    static TPickRandom random;
    return random;
}

// What carries from one channel to the next; Apply fills the first nine members in declaration
// order, and AdvanceWork moves them on.
struct TBatchEditor::TWork {
    // Frequencies and steps in MHz; Excursion is the +Dup or -Dup offset.
    double Rx, RxStep, Tx, TxStep, Excursion;
    // Tone items of the lists and their step counts.
    int RxTone, RxToneStep, TxTone, TxToneStep;
    // What the bands changed, for the status bar: the channel from which RX stopped stepping (0: none) and how
    // many channels have their TX at the band edge.
    int RxStoppedAt = 0;
    // Counts channels whose offset TX fell outside the bands and was moved to a band edge.
    int TxAtEdge = 0;
};

// Builds the five boxes, then wires every button's toggled signal to UpdateEnabled; the builders'
// setChecked calls come before that wiring, so the final UpdateEnabled sets the first enabled
// state.
TBatchEditor::TBatchEditor(QWidget* parent) : TEditorWindow(parent)
{
    setObjectName(QStringLiteral("fBatch"));
    setWindowTitle(QStringLiteral("Batch Channel Edit"));
    auto* layout = new QGridLayout(this);
    layout->addWidget(BuildRange(), 0, 0, 1, 2);
    layout->addWidget(BuildRxFreq(), 1, 0);
    layout->addWidget(BuildTxFreq(), 1, 1);
    layout->addWidget(BuildRxTone(), 2, 0);
    layout->addWidget(BuildTxTone(), 2, 1);
    layout->addWidget(BuildCommon(), 3, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    QPushButton* btnOk = NewButton(this, "btnOk", "&OK");
    QPushButton* btnCancel = NewButton(this, "btnCancel", "&Cancel");
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons, 4, 0, 1, 2);
    connect(btnOk, &QPushButton::clicked, this, &TBatchEditor::Apply);
    // Closes without writing anything.
    connect(btnCancel, &QPushButton::clicked, this, [this] { CloseEditor(this); });
    for (QAbstractButton* button : findChildren<QAbstractButton*>())
        connect(button, &QAbstractButton::toggled, this, &TBatchEditor::UpdateEnabled);
    UpdateEnabled();
}

QGroupBox* TBatchEditor::BuildRange()
{
    QGroupBox* group = NewGroup(this, "gbBound", "Range:");
    auto* row = new QHBoxLayout(group);
    row->addWidget(cxAll = NewRadio(group, "cxAll", "All Channels"));
    row->addWidget(cxChs = NewRadio(group, "cxChs", "Channel"));
    row->addWidget(NewLabel(group, "lFrom", "From"));
    row->addWidget(cxFrom = NewSpin(group, "cxFrom", 1, 1));
    row->addWidget(NewLabel(group, "lTo", "To"));
    row->addWidget(cxTo = NewSpin(group, "cxTo", 1, 1));
    row->addWidget(cxClear = NewCheck(group, "cxClear", "Clear Data"));
    Exclusive(group, {cxAll, cxChs});
    cxAll->setChecked(true);
    // Only From is held against To; To is not checked against From.
    connect(cxFrom, &QSpinBox::valueChanged, this, &TBatchEditor::cxFromChange);
    return group;
}

QGroupBox* TBatchEditor::BuildRxFreq()
{
    QGroupBox* group = NewGroup(this, "gbRxFreq", "RX Freq.");
    auto* grid = new QGridLayout(group);
    grid->addWidget(NewLabel(group, "lRx_freq", "Begin Freq.(MHz)"), 0, 0);
    grid->addWidget(cxRx_freq = NewBox(group, "cxRx_freq", TKeyFilter::Frequency), 0, 1, 1, 2);
    grid->addWidget(NewLabel(group, "lRx_Step", "Step Freq.(MHz)"), 1, 0);
    grid->addWidget(cxRx_Step = NewBox(group, "cxRx_Step", TKeyFilter::Frequency), 1, 1, 1, 2);
    grid->addWidget(cxRx_asc = NewRadio(group, "cxRx_asc", "ASC"), 2, 1);
    grid->addWidget(cxRx_dec = NewRadio(group, "cxRx_dec", "DESC"), 2, 2);
    Exclusive(group, {cxRx_asc, cxRx_dec});
    cxRx_asc->setChecked(true);
    // A step of zero gives every channel the same RX frequency.
    cxRx_Step->setText(ToQt(FormatFreq(0.0)));
    connect(cxRx_freq, &QLineEdit::editingFinished, this, &TBatchEditor::cxRx_freqChange);
    connect(cxRx_Step, &QLineEdit::editingFinished, this, [this] { CommitStep(cxRx_Step); });
    return group;
}

QGroupBox* TBatchEditor::BuildTxFreq()
{
    QGroupBox* group = NewGroup(this, "gbTxFreq", "TX Freq.");
    auto* grid = new QGridLayout(group);
    grid->addWidget(cxTx_def = NewRadio(group, "cxTx_def", "Default"), 0, 0);
    grid->addWidget(cxTx_Exc = NewRadio(group, "cxTx_Exc", "Offset Freq.(MHz)"), 1, 0);
    grid->addWidget(cxExc_Freq = NewBox(group, "cxExc_Freq", TKeyFilter::Frequency), 1, 1, 1, 2);
    grid->addWidget(cxDup_add = NewRadio(group, "cxDup_add", "+Dup"), 2, 1);
    grid->addWidget(cxDup_Dec = NewRadio(group, "cxDup_Dec", "-Dup"), 2, 2);
    grid->addWidget(cxTx_Self = NewRadio(group, "cxTx_Self", "Begin Freq.(MHz)"), 3, 0);
    grid->addWidget(cxTx_Freq = NewBox(group, "cxTx_Freq", TKeyFilter::Frequency), 3, 1, 1, 2);
    grid->addWidget(NewLabel(group, "lTx_step", "Step Freq.(MHz)"), 4, 0);
    grid->addWidget(cxTx_step = NewBox(group, "cxTx_step", TKeyFilter::Frequency), 4, 1, 1, 2);
    grid->addWidget(cxTx_asc = NewRadio(group, "cxTx_asc", "ASC"), 5, 1);
    grid->addWidget(cxTx_dec = NewRadio(group, "cxTx_dec", "DESC"), 5, 2);
    Exclusive(group, {cxTx_def, cxTx_Exc, cxTx_Self});
    Exclusive(group, {cxDup_add, cxDup_Dec});
    Exclusive(group, {cxTx_asc, cxTx_dec});
    cxTx_def->setChecked(true);
    cxDup_add->setChecked(true);
    cxTx_asc->setChecked(true);
    // The offset box and the TX step box share step rules: range 0 to 99.995, rewritten when
    // editing ends.
    for (QLineEdit* step : {cxExc_Freq, cxTx_step}) {
        step->setText(ToQt(FormatFreq(0.0)));
        connect(step, &QLineEdit::editingFinished, this, [step] { CommitStep(step); });
    }
    connect(cxTx_Freq, &QLineEdit::editingFinished, this, &TBatchEditor::cxTx_FreqChange);
    return group;
}

QGroupBox* TBatchEditor::BuildRxTone()
{
    QGroupBox* group = NewGroup(this, "gbRxTone", "RX QT/DQT:");
    auto* grid = new QGridLayout(group);
    grid->addWidget(NewLabel(group, "lRx_Dcts", "Begin"), 0, 0);
    grid->addWidget(cxRx_Dcts = NewToneList(group, "cxRx_Dcts"), 0, 1, 1, 2);
    grid->addWidget(cxRx_Ran = NewCheck(group, "cxRx_Ran", "Random"), 1, 1);
    grid->addWidget(NewLabel(group, "lRx_Dcts_step", "Step"), 2, 0);
    grid->addWidget(cxRx_Dcts_step = NewSpin(group, "cxRx_Dcts_step", 0, kLastTone), 2, 1, 1, 2);
    grid->addWidget(cxRx_Dcts_asc = NewRadio(group, "cxRx_Dcts_asc", "ASC"), 3, 1);
    grid->addWidget(cxRx_Dcts_dec = NewRadio(group, "cxRx_Dcts_dec", "DESC"), 3, 2);
    Exclusive(group, {cxRx_Dcts_asc, cxRx_Dcts_dec});
    cxRx_Dcts_asc->setChecked(true);
    return group;
}

QGroupBox* TBatchEditor::BuildTxTone()
{
    QGroupBox* group = NewGroup(this, "gbTxTone", "TX QT/DQT:");
    auto* grid = new QGridLayout(group);
    grid->addWidget(cxTx_Dcts_def = NewRadio(group, "cxTx_Dcts_def", "Default"), 0, 0);
    grid->addWidget(cxTx_Dcts_self = NewRadio(group, "cxTx_Dcts_self", "Begin"), 1, 0);
    grid->addWidget(cxTx_Dcts = NewToneList(group, "cxTx_Dcts"), 1, 1, 1, 2);
    grid->addWidget(cxTx_ran = NewCheck(group, "cxTx_ran", "Random"), 2, 1);
    grid->addWidget(NewLabel(group, "lTx_Dcts_step", "Step"), 3, 0);
    grid->addWidget(cxTx_Dcts_step = NewSpin(group, "cxTx_Dcts_step", 0, kLastTone), 3, 1, 1, 2);
    grid->addWidget(cxTx_Dcts_asc = NewRadio(group, "cxTx_Dcts_asc", "ASC"), 4, 1);
    grid->addWidget(cxTx_Dcts_dec = NewRadio(group, "cxTx_Dcts_dec", "DESC"), 4, 2);
    Exclusive(group, {cxTx_Dcts_def, cxTx_Dcts_self});
    Exclusive(group, {cxTx_Dcts_asc, cxTx_Dcts_dec});
    cxTx_Dcts_def->setChecked(true);
    cxTx_Dcts_asc->setChecked(true);
    return group;
}

QGroupBox* TBatchEditor::BuildCommon()
{
    QGroupBox* group = NewGroup(this, "gbCommon", "");
    auto* grid = new QGridLayout(group);
    grid->addWidget(NewLabel(group, "lPower", "TX Power"), 0, 0);
    grid->addWidget(cxPower = NewList(group, "cxPower", {"Low", "High"}), 0, 1);
    grid->addWidget(NewLabel(group, "lWn", "W/N"), 0, 2);
    grid->addWidget(cxWn = NewList(group, "cxWn", {"Narrow", "Wide"}), 0, 3);
    grid->addWidget(NewLabel(group, "lApro", "Voice Mode"), 0, 4);
    grid->addWidget(cxApro = NewList(group, "cxApro", {"None", "Compander", "Scrambler"}), 0, 5);
    grid->addWidget(NewLabel(group, "lName", "Name"), 1, 0);
    // The name box holds no more characters than the channel's Name field.
    grid->addWidget(cxName = NewBox(group, "cxName", TKeyFilter::Name, FieldRow(F::Name).TypedLength), 1, 1);
    grid->addWidget(cxUse_Chs = NewCheck(group, "cxUse_Chs", "Use Channel"), 1, 2);
    grid->addWidget(cxScan = NewCheck(group, "cxScan", "Scan Add"), 2, 0);
    grid->addWidget(cxBclo = NewCheck(group, "cxBclo", "Busy Lock"), 2, 1);
    grid->addWidget(cxVox = NewCheck(group, "cxVox", "VOX"), 2, 2);
    grid->addWidget(cxTxRev = NewCheck(group, "cxTxRev", "Epilogue"), 2, 3);
    // Defaults: High power, Wide and Epilogue checked.
    cxPower->setCurrentIndex(1);
    cxWn->setCurrentIndex(1);
    cxTxRev->setChecked(true);
    // setText would move the cursor to the end; restoring it lets typing go on where it was.
    connect(cxName, &QLineEdit::textEdited, this, [this](const QString& text) {
        const int cursor = cxName->cursorPosition();
        cxName->setText(text.toUpper());
        cxName->setCursorPosition(cursor);
    });
    return group;
}

void TBatchEditor::showEvent(QShowEvent* event)
{
    TEditorWindow::showEvent(event);
    // Only the first show fills the boxes; later shows keep what was typed.
    if (Shown)
        return;
    Shown = true;
    ApplyLanguage(this, false);
    const QString lowest = ToQt(FormatFreq(NearestBandEdge(gAll, false, -1.0)));
    cxRx_freq->setText(lowest);
    cxTx_Freq->setText(lowest);
    // max keeps the range valid with no channels; setValue(0) then clamps to 1.
    cxTo->setRange(1, std::max(1, gAll.ChannelCount));
    cxTo->setValue(gAll.ChannelCount);
    cxFrom->setRange(1, std::max(1, gAll.ChannelCount));
    cxFrom->setValue(1);
    MoveEditor(this);
}

void TBatchEditor::UpdateEnabled()
{
    // From and To only for a channel range; the offset with its direction only for Offset; the TX
    // begin, step and direction only for Begin.
    for (QWidget* field : std::initializer_list<QWidget*>{cxFrom, cxTo})
        field->setEnabled(cxChs->isChecked());
    for (QWidget* field : std::initializer_list<QWidget*>{cxExc_Freq, cxDup_add, cxDup_Dec})
        field->setEnabled(cxTx_Exc->isChecked());
    for (QWidget* field : std::initializer_list<QWidget*>{cxTx_Freq, cxTx_step, cxTx_asc, cxTx_dec})
        field->setEnabled(cxTx_Self->isChecked());
    // Random tone picks disable the begin, step and direction controls they replace.
    for (QWidget* field : std::initializer_list<QWidget*>{cxRx_Dcts, cxRx_Dcts_step, cxRx_Dcts_asc, cxRx_Dcts_dec})
        field->setEnabled(!cxRx_Ran->isChecked());
    // TX Random only applies to a TX begin tone, and TX tone fields are disabled under it.
    cxTx_ran->setEnabled(cxTx_Dcts_self->isChecked());
    for (QWidget* field : std::initializer_list<QWidget*>{cxTx_Dcts, cxTx_Dcts_step, cxTx_Dcts_asc, cxTx_Dcts_dec})
        field->setEnabled(cxTx_Dcts_self->isChecked() && !cxTx_ran->isChecked());
}

void TBatchEditor::cxRx_freqChange()
{
    // TX is not checked again here; CommitBoxes and cxTx_FreqChange do that.
    CommitBeginBox(cxRx_freq, BeginFreq(cxRx_freq));
}

// The box shows where the range begins; a typed value the bands do not hold, or one off the tuning grid, is
// told in the status bar.
void TBatchEditor::CommitBeginBox(QLineEdit* box, double begin)
{
    // The typed text is kept before the box is overwritten; an empty box gets no note and shows
    // the lowest band edge.
    const std::string typed = ToStd(box->text().trimmed());
    box->setText(ToQt(FormatFreq(begin)));
    if (typed.empty())
        return;
    const TTypedFrequency check = CheckTypedFrequency(gAll, typed);
    // An accepted frequency gets its own note; otherwise the note names the typed text, the
    // enabled bands and the begin used.
    if (check.Verdict == TFreqVerdict::Accepted)
        ShowStoredNote(FrequencyNote(gLanguage, gAll, check.Frequency));
    else
        ShowNote(FormatText(gLanguage.BatchBeginMoved, {typed, EnabledBandsText(gAll), FormatFreq(begin)}));
}

void TBatchEditor::cxTx_FreqChange()
{
    // Both are read from the boxes again, so a changed RX box counts.
    const double rx = BeginFreq(cxRx_freq);
    double tx = BeginFreq(cxTx_Freq);
    // The radio cannot split transmit from receive by more than 99.995 MHz.
    if (std::abs(tx - rx) > kMaxStep)
        tx = rx;
    CommitBeginBox(cxTx_Freq, tx);
}

void TBatchEditor::cxFromChange()
{
    // From is pulled down to To, so from ≤ to holds while From changes.
    if (cxFrom->value() > cxTo->value())
        cxFrom->setValue(cxTo->value());
}

// RX first, since cxTx_FreqChange reads the RX box to limit the split.
void TBatchEditor::CommitBoxes()
{
    cxRx_freqChange();
    cxTx_FreqChange();
    for (QLineEdit* step : {cxRx_Step, cxTx_step, cxExc_Freq})
        CommitStep(step);
}

void TBatchEditor::Apply()
{
    // The boxes then hold normalized texts, which ParseDouble below reads back.
    CommitBoxes();
    const bool range = cxChs->isChecked();
    // All Channels means 1 to the model's channel count.
    const int from = range ? cxFrom->value() : 1;
    const int to = range ? cxTo->value() : gAll.ChannelCount;
    // One click rewrites every channel of the range: the user sees how many before anything is written.
    const QString question = ToQt(FormatText(gLanguage.BatchQuestion, {std::to_string(to - from + 1)}));
    if (ShowMessageBox(ToQt(gLanguage.Confirmation), question, TMessageKind::YesNo) != TAnswer::Yes)
        return;
    TWork work{ParseDouble(ToStd(cxRx_freq->text())),
               StepValue(cxRx_Step),
               ParseDouble(ToStd(cxTx_Freq->text())),
               StepValue(cxTx_step),
               StepValue(cxExc_Freq),
               cxRx_Dcts->currentIndex(),
               cxRx_Dcts_step->value(),
               cxTx_Dcts->currentIndex(),
               cxTx_Dcts_step->value()};
    // Clear Data empties each RX frequency and skips everything else, so work never advances.
    for (int channel = from; channel <= to; ++channel) {
        if (cxClear->isChecked()) {
            StoreChannelText(channel, F::RxFrequency, std::string());
            continue;
        }
        FillChannel(channel, work);
        // Advancing only between channels keeps work on the last channel's values, so the note
        // reports the last in-band RX.
        if (channel < to)
            AdvanceWork(work, channel + 1);
    }
    // Views refresh and the edit is committed once, after the loop, not per channel.
    RefreshViews(TRefresh::TableAndEditor);
    CommitEdit(gLanguage.BatchStep);
    // Either part is empty when it did not happen; JoinNotes gets both.
    ShowStoredNote(JoinNotes(
        work.RxStoppedAt ? FormatText(gLanguage.BatchRxStopped, {ChannelLabel(work.RxStoppedAt), FormatFreq(work.Rx)})
                         : std::string(),
        work.TxAtEdge ? FormatText(gLanguage.BatchTxAtEdge, {std::to_string(work.TxAtEdge)}) : std::string()));
}

void TBatchEditor::FillChannel(int channel, TWork& work)
{
    StoreChannelText(channel, F::RxFrequency, FormatFreq(work.Rx));
    double tx = work.Tx;
    // Default TX equals RX; Offset is RX ± Excursion, so 146.0 with +Dup 5.0 gives 151.0 unless
    // that falls outside the bands; Begin uses the TX run.
    if (cxTx_def->isChecked()) {
        tx = work.Rx;
    } else if (cxTx_Exc->isChecked()) {
        const bool plus = cxDup_add->isChecked();
        tx = plus ? work.Rx + work.Excursion : work.Rx - work.Excursion;
        if (OutOfBands(tx)) {
            tx = NearestBandEdge(gAll, plus, tx);
            ++work.TxAtEdge;
        }
    }
    StoreChannelText(channel, F::TxFrequency, FormatFreq(tx));
    // Random picks range over the 262 tones, never "None".
    if (cxRx_Ran->isChecked())
        work.RxTone = 1 + BatchRandom().Next(kLastTone);
    StoreChannelText(channel, F::RxTone, ToneItemText(work.RxTone));
    // Default copies the RX tone, random pick included.
    if (cxTx_Dcts_def->isChecked())
        work.TxTone = work.RxTone;
    else if (cxTx_ran->isChecked())
        work.TxTone = 1 + BatchRandom().Next(kLastTone);
    StoreChannelText(channel, F::TxTone, ToneItemText(work.TxTone));
    // List indexes are stored as they stand: 0 Narrow or Low, 1 Wide or High.
    StoreChannelIndex(channel, F::Bandwidth, cxWn->currentIndex());
    StoreChannelIndex(channel, F::Power, cxPower->currentIndex());
    StoreFieldBox({cxBclo, F::BusyLock}, channel);
    StoreFieldBox({cxScan, F::ScanAdd}, channel);
    StoreChannelIndex(channel, F::VoiceMode, cxApro->currentIndex());
    StoreFieldBox({cxVox, F::Vox}, channel);
    StoreFieldBox({cxTxRev, F::Tail}, channel);
    // With Use Channel checked, channel 7 is named "7".
    StoreChannelText(channel, F::Name, cxUse_Chs->isChecked() ? std::to_string(channel) : ToStd(cxName->text()));
}

void TBatchEditor::AdvanceWork(TWork& work, int nextChannel)
{
    // Once a step leaves the bands, RX stays at its last in-band value for the rest of the range,
    // and only the first channel affected is recorded.
    const double rx = Stepped(work.Rx, work.RxStep, cxRx_asc->isChecked());
    if (!OutOfBands(rx))
        work.Rx = rx;
    else if (!work.RxStoppedAt)
        work.RxStoppedAt = nextChannel;
    // TX steps only for Begin; it stops at its last in-band value without a count, since Default
    // and Offset derive TX from RX each channel.
    if (cxTx_Self->isChecked()) {
        const double tx = Stepped(work.Tx, work.TxStep, cxTx_asc->isChecked());
        if (!OutOfBands(tx))
            work.Tx = tx;
    }
    // Random tones are not stepped; stepped ones are clamped to 0 to 262.
    if (!cxRx_Ran->isChecked())
        work.RxTone =
            ClampTone(cxRx_Dcts_asc->isChecked() ? work.RxTone + work.RxToneStep : work.RxTone - work.RxToneStep);
    if (cxTx_Dcts_self->isChecked() && !cxTx_ran->isChecked())
        work.TxTone =
            ClampTone(cxTx_Dcts_asc->isChecked() ? work.TxTone + work.TxToneStep : work.TxTone - work.TxToneStep);
}
