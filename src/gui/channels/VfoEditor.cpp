// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/channels/VfoEditor.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

#include "core/files/StartUp.h"
#include "core/model/ChannelCodec.h"
#include "core/model/Encodings.h"
#include "core/model/Numbers.h"
#include "core/model/SettingsTable.h"
#include "gui/kit/ApplyLanguage.h"
#include "gui/kit/EditSteps.h"
#include "gui/kit/MessageBox.h"

namespace
{
using F = TChannelField;
} // namespace

// Builds the form and connects its controls here, but loads no VFO data; the first load happens in
// showEvent, so the controls hold only their defaults until the window is shown.
TVfoEditor::TVfoEditor(QWidget* parent) : TEditorWindow(parent)
{
    setObjectName(QStringLiteral("fFreqEdit"));
    setWindowTitle(QStringLiteral("Freq. Channel Edit"));
    BuildForm();
    ConnectStores();
}

// Lays the form out on a grid: the VFO choice spans row 0, each field row pairs a label in column
// 0 or 2 with its control in column 1 or 3, the check boxes fill row 6, and Close sits in row 7,
// column 3.
void TVfoEditor::BuildForm()
{
    auto* grid = new QGridLayout(this);
    auto* vfos = new QHBoxLayout;
    vfos->addWidget(cxDown = NewRadio(this, "cxDown", "Freq. Down"));
    vfos->addWidget(cxUps = NewRadio(this, "cxUps", "Freq. Up"));
    vfos->addStretch();
    grid->addLayout(vfos, 0, 0, 1, 4);
    grid->addWidget(NewLabel(this, "lx00", "Frequency[MHz]"), 1, 0);
    grid->addWidget(cxRxSv = NewBox(this, "cxRxSv", TKeyFilter::Frequency), 1, 1);
    grid->addWidget(NewLabel(this, "lx01", "Offset Freq.[MHz]"), 1, 2);
    grid->addWidget(cxTxSv = NewBox(this, "cxTxSv", TKeyFilter::Frequency), 1, 3);
    grid->addWidget(NewLabel(this, "lx02", "Duplex"), 2, 0);
    grid->addWidget(cxDups = NewList(this, "cxDups", {"OFF", "+Dup", "-Dup"}), 2, 1);
    // The step row takes its label name, caption, control name and items from the VfoStep settings
    // row, so this list and the setting share one set of items and indices.
    const TSettingRow& step = SettingRow(TSetting::VfoStep);
    grid->addWidget(NewLabel(this, step.LabelName.c_str(), step.Caption.c_str()), 2, 2);
    grid->addWidget(cxStep = NewList(this, step.ControlName.c_str(), ToQtList(step.Items)), 2, 3);
    grid->addWidget(NewLabel(this, "lx04", "QT/DQT Decode"), 3, 0);
    grid->addWidget(cxRxDcts = new TToneCombo(QStringLiteral("cxRxDcts"), this), 3, 1);
    grid->addWidget(NewLabel(this, "lx05", "QT/DQT Encode"), 3, 2);
    grid->addWidget(cxTxDcts = new TToneCombo(QStringLiteral("cxTxDcts"), this), 3, 3);
    grid->addWidget(NewLabel(this, "lx06", "Wide/Narrow"), 4, 0);
    grid->addWidget(cxBand = NewList(this, "cxBand", {"Narrow", "Wide"}), 4, 1);
    grid->addWidget(NewLabel(this, "lx07", "TX Power"), 4, 2);
    grid->addWidget(cxPwrv = NewList(this, "cxPwrv", {"Low", "High"}), 4, 3);
    grid->addWidget(NewLabel(this, "lx08", "PTT ID"), 5, 0);
    grid->addWidget(cxPtts = NewList(this, "cxPtts", {"Off", "BOT", "EOT", "Both"}), 5, 1);
    QLabel* voiceLabel = NewLabel(this, "lx09", "Voice Mode");
    grid->addWidget(voiceLabel, 5, 2);
    // "Both" too, so that a VFO holding voice mode 3 stores it back unchanged.
    grid->addWidget(cxApro = NewList(this, "cxApro", {"None", "Compander", "Scrambler", "Both"}), 5, 3);
    // Hidden, yet still loaded in LoadVfo and stored in StoreVfo, so the VFO's voice mode goes
    // back exactly as it was read.
    voiceLabel->hide();
    cxApro->hide();
    // Each check box is paired with its channel field for LoadFieldBox and StoreFieldBox; the loop
    // below puts box i in row 6, column i.
    Boxes = {{NewCheck(this, "cxBclo", "Busy Lock"), F::BusyLock},
             {NewCheck(this, "cxTail", "Epilogue"), F::Tail},
             {NewCheck(this, "cxVoxs", "VOX"), F::Vox},
             {NewCheck(this, "cxAnis", "ANI"), F::Ani}};
    for (size_t i = 0; i < Boxes.size(); ++i)
        grid->addWidget(Boxes[i].Box, 6, static_cast<int>(i));
    QPushButton* btnClose = NewButton(this, "btnClose", "&Close");
    grid->addWidget(btnClose, 7, 3);
    connect(btnClose, &QPushButton::clicked, this, [this] { CloseEditor(this); });
    // VFO A is the starting choice: SelectedVfo maps a checked cxDown to kVfoA and anything else
    // to kVfoB.
    cxDown->setChecked(true);
    // The labels stand for their boxes, so that an undo step is named as the field is.
    const std::pair<QString, QWidget*> labelled[] = {
        {QStringLiteral("lx00"), cxRxSv}, {QStringLiteral("lx01"), cxTxSv},   {QStringLiteral("lx02"), cxDups},
        {ToQt(step.LabelName), cxStep},   {QStringLiteral("lx04"), cxRxDcts}, {QStringLiteral("lx05"), cxTxDcts},
        {QStringLiteral("lx06"), cxBand}, {QStringLiteral("lx07"), cxPwrv},   {QStringLiteral("lx08"), cxPtts},
        {QStringLiteral("lx09"), cxApro}};
    // findChild must find each name; these are the names NewLabel was given above, with the step
    // label's name taken from the settings row.
    for (const auto& [name, control] : labelled)
        findChild<QLabel*>(name)->setBuddy(control);
}

void TVfoEditor::ConnectStores()
{
    // Picking the other VFO refills the whole form from the stored data; the Loading check ignores
    // a click that arrives while a load is running.
    for (QRadioButton* button : {cxDown, cxUps}) {
        connect(button, &QRadioButton::clicked, this, [this] {
            if (!Loading)
                LoadVfo();
        });
    }
    // Frequency and offset are stored only when editing finishes (Enter or loss of focus), not on
    // every keystroke.
    connect(cxRxSv, &QLineEdit::editingFinished, this, &TVfoEditor::cxRxSvChange);
    connect(cxTxSv, &QLineEdit::editingFinished, this, &TVfoEditor::cxTxSvChange);
    connect(cxStep, &QComboBox::currentIndexChanged, this, &TVfoEditor::cxStepChange);
    for (TToneCombo* tone : {cxRxDcts, cxTxDcts}) {
        // A tone change stores the whole VFO first, then shows the note for the value the tone box
        // now holds.
        connect(tone, &TToneCombo::ToneChanged, this, [this, tone] {
            StoreVfo(tone);
            ShowStoredNote(tone->StoredNote(tone->ToneValue()));
        });
    }
    // Every list and check box stores the whole VFO on each change; while LoadVfo sets these
    // controls, Loading makes StoreVfo return at once, so a load writes nothing back.
    for (QComboBox* list : {cxDups, cxBand, cxPwrv, cxPtts, cxApro})
        connect(list, &QComboBox::currentIndexChanged, this, [this, list] { StoreVfo(list); });
    for (const TFieldBox& box : Boxes)
        connect(box.Box, &QCheckBox::toggled, this, [this, check = box.Box] { StoreVfo(check); });
}

void TVfoEditor::showEvent(QShowEvent* event)
{
    TEditorWindow::showEvent(event);
    // Only the first show loads the VFO and places the window; later shows keep whatever the form
    // holds, and Reload is the way to refill it.
    if (Shown)
        return;
    Shown = true;
    // Set before ApplyLanguage, so index changes it may cause are not stored; LoadVfo clears the
    // flag when it ends.
    Loading = true;
    ApplyLanguage(this, false);
    cxDown->setChecked(true);
    LoadVfo();
    MoveEditor(this);
}

int TVfoEditor::SelectedVfo() const
{
    return cxDown->isChecked() ? kVfoA : kVfoB;
}

void TVfoEditor::Reload()
{
    LoadVfo();
}

// Decodes the selected VFO from gAll into the shared gChannel and copies each field into its
// control; Loading stays true until the end, so no handler stores a half-filled form.
void TVfoEditor::LoadVfo()
{
    Loading = true;
    DecodeChannel(gAll, SelectedVfo(), gChannel);
    cxRxSv->setText(ToQt(FormatFreq(gChannel.RxFreq)));
    cxTxSv->setText(ToQt(FormatFreq(gChannel.Offset)));
    cxDups->setCurrentIndex(gChannel.Duplex);
    // The step comes from a global setting rather than from gChannel, so both VFOs show the same
    // step index.
    cxStep->setCurrentIndex(GetSetting(gAll, TSetting::VfoStep));
    cxRxDcts->ShowTone(gChannel.RxTone);
    cxTxDcts->ShowTone(gChannel.TxTone);
    cxBand->setCurrentIndex(gChannel.Wide);
    cxPwrv->setCurrentIndex(gChannel.Power);
    cxPtts->setCurrentIndex(gChannel.PttId);
    cxApro->setCurrentIndex(gChannel.VoiceMode);
    for (const TFieldBox& box : Boxes)
        LoadFieldBox(box, gChannel);
    Loading = false;
}

// Writes the selected VFO's controls into gAll and commits them as one undo step named after the
// control that changed.
void TVfoEditor::StoreVfo(const QWidget* changed)
{
    if (Loading)
        return;
    // A value still being typed is stored first, in the same step: turning the mouse wheel over a list stores
    // the VFO without the box losing the focus.
    if (cxRxSv->isModified())
        StoreRxText();
    if (cxTxSv->isModified())
        StoreOffsetText();
    const int vfo = SelectedVfo();
    const std::string frequency = BoxText(cxRxSv);
    StoreChannelText(vfo, F::RxFrequency, frequency);
    // With an empty frequency, only the frequency is written; every other field is written only
    // while a frequency is present.
    if (!frequency.empty()) {
        StoreChannelText(vfo, F::Offset, BoxText(cxTxSv));
        // Each tone box is redrawn with the text StoreChannelText returns, so it shows the value
        // as stored rather than as typed.
        for (auto [list, field] : {std::pair{cxRxDcts, F::RxTone}, std::pair{cxTxDcts, F::TxTone}})
            list->ShowTone(StoreChannelText(vfo, field, list->ToneValue()));
        StoreChannelIndex(vfo, F::Duplex, cxDups->currentIndex());
        StoreChannelIndex(vfo, F::Bandwidth, cxBand->currentIndex());
        StoreChannelIndex(vfo, F::Power, cxPwrv->currentIndex());
        StoreChannelIndex(vfo, F::PttId, cxPtts->currentIndex());
        StoreChannelIndex(vfo, F::VoiceMode, cxApro->currentIndex());
        for (const TFieldBox& box : Boxes)
            StoreFieldBox(box, vfo);
    }
    CommitVfoEdit(changed);
}

void TVfoEditor::CommitVfoEdit(const QWidget* changed)
{
    // The step name comes from the selected VFO, so an undo step names the VFO that changed.
    CommitControlEdit(changed, ChannelStepName(SelectedVfo()));
}

void TVfoEditor::cxRxSvChange()
{
    // Does nothing during a load or when the text is unchanged, and commits only when StoreRxText
    // accepted the text.
    if (!Loading && cxRxSv->isModified() && StoreRxText())
        CommitVfoEdit(cxRxSv);
}

bool TVfoEditor::StoreRxText()
{
    // Cleared first: the range message takes the focus away and would report the same edit again.
    cxRxSv->setModified(false);
    // When CheckedFreqText refuses the text, LoadVfo puts the stored frequency back and nothing is
    // committed.
    const auto checked = CheckedFreqText(BoxText(cxRxSv));
    if (!checked) {
        LoadVfo();
        return false;
    }
    const std::string stored = StoreChannelText(SelectedVfo(), F::RxFrequency, *checked);
    cxRxSv->setText(ToQt(stored));
    // The note's step code is worked out from the VFO's stored offset; StoreOffsetText does the
    // reverse and uses the receive frequency.
    const double offset = ReadChannelFreq(gAll, SelectedVfo(), TFreqWord::Offset);
    ShowStoredNote(FrequencyNote(gLanguage, gAll, ParseDouble(*checked), VfoStepCode(gAll, offset)));
    return true;
}

void TVfoEditor::cxTxSvChange()
{
    if (!Loading && cxTxSv->isModified() && StoreOffsetText())
        CommitVfoEdit(cxTxSv);
}

bool TVfoEditor::StoreOffsetText()
{
    cxTxSv->setModified(false);
    // CheckTypedOffset returns either an offset or a refusal text; a refusal is shown as a warning
    // and the stored offset is reloaded.
    const TTypedOffset typed = CheckTypedOffset(gLanguage, BoxText(cxTxSv));
    if (!typed.Offset) {
        ShowMessageBox(ToQt(gLanguage.Caution), ToQt(typed.Refusal), TMessageKind::Warning);
        LoadVfo();
        return false;
    }
    const std::string stored = StoreChannelText(SelectedVfo(), F::Offset, FormatFreq(*typed.Offset));
    cxTxSv->setText(ToQt(stored));
    const double rx = ReadChannelFreq(gAll, SelectedVfo(), TFreqWord::Rx);
    const std::string snapped = FrequencyNote(gLanguage, gAll, *typed.Offset, VfoStepCode(gAll, rx));
    // A note from CheckTypedOffset takes priority over the note about snapping to the step.
    ShowStoredNote(typed.Note.empty() ? snapped : typed.Note);
    return true;
}

void TVfoEditor::cxStepChange(int index)
{
    // An index of -1 (no current item) is ignored, as is any change made while loading.
    if (Loading || index < 0)
        return;
    SetSetting(gAll, TSetting::VfoStep, index);
    // Loading holds while both texts are rewritten, so no handler stores the VFO in between; the
    // single commit comes afterwards.
    Loading = true;
    const int vfo = SelectedVfo();
    // Storing the current texts again after the step change stores them under the new step, and
    // each box shows the text that comes back.
    cxRxSv->setText(ToQt(StoreChannelText(vfo, F::RxFrequency, BoxText(cxRxSv))));
    cxTxSv->setText(ToQt(StoreChannelText(vfo, F::Offset, BoxText(cxTxSv))));
    // Decoding stores a VFO's frequency and offset back, so the other VFO takes the new step too.
    DecodeChannel(gAll, vfo == kVfoA ? kVfoB : kVfoA, gChannel);
    Loading = false;
    CommitVfoEdit(cxStep);
}
