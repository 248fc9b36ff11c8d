// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/channels/ChannelEditor.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "core/files/StartUp.h"
#include "core/model/ChannelCodec.h"
#include "core/model/Numbers.h"
#include "core/model/Views.h"
#include "gui/kit/ApplyLanguage.h"
#include "gui/kit/EditSteps.h"

namespace
{
using F = TChannelField;

// The row's NewChannelText, read as a whole number, is the list item a new channel gets.
int NewChannelItem(TChannelField field)
{
    return static_cast<int>(ParseInt(FieldRow(field).NewChannelText));
}
} // namespace

TChannelEditor::TChannelEditor(QWidget* parent) : TEditorWindow(parent)
{
    setObjectName(QStringLiteral("fChsEdit"));
    setWindowTitle(QStringLiteral("Channel Edit"));
    // The form is built before the signals are connected, because ConnectStores needs every
    // control to exist.
    BuildForm();
    ConnectStores();
}

void TChannelEditor::BuildForm()
{
    auto* grid = new QGridLayout(this);
    grid->addWidget(NewLabel(this, "clInx", "Channel"), 0, 0);
    grid->addWidget(cxChs = NewList(this, "cxChs", {}), 0, 1);
    cxChs->setProperty("tag", -2);
    grid->addWidget(NewLabel(this, "cl00", "RX Frequency[MHz]"), 1, 0);
    grid->addWidget(cxRxSv = NewBox(this, "cxRxSv", TKeyFilter::Frequency), 1, 1);
    grid->addWidget(NewLabel(this, "cl01", "TX Frequency[MHz]"), 1, 2);
    grid->addWidget(cxTxSv = NewBox(this, "cxTxSv", TKeyFilter::Frequency), 1, 3);
    grid->addWidget(NewLabel(this, "cl02", "QT/DQT Decode"), 2, 0);
    grid->addWidget(cxRxDcts = new TToneCombo(QStringLiteral("cxRxDcts"), this), 2, 1);
    grid->addWidget(NewLabel(this, "cl03", "QT/DQT Encode"), 2, 2);
    grid->addWidget(cxTxDcts = new TToneCombo(QStringLiteral("cxTxDcts"), this), 2, 3);
    grid->addWidget(NewLabel(this, "cl04", "TX Power"), 3, 0);
    grid->addWidget(cxPwrv = NewList(this, "cxPwrv", {"Low", "High"}), 3, 1);
    grid->addWidget(NewLabel(this, "cl05", "Wide/Narrow"), 3, 2);
    grid->addWidget(cxBand = NewList(this, "cxBand", {"Narrow", "Wide"}), 3, 3);
    grid->addWidget(NewLabel(this, "cl06", "PTT ID"), 4, 0);
    grid->addWidget(cxPtts = NewList(this, "cxPtts", {"Off", "BOT", "EOT", "Both"}), 4, 1);
    QLabel* voiceLabel = NewLabel(this, "cl07", "Voice Mode");
    grid->addWidget(voiceLabel, 4, 2);
    grid->addWidget(cxApro = NewList(this, "cxApro", {"None", "Compander", "Scrambler", "Both"}), 4, 3);
    voiceLabel->hide();
    cxApro->hide();
    grid->addWidget(NewLabel(this, "cl08", "ID Code"), 5, 0);
    // The ID code and name boxes take at most the TypedLength of their field rows.
    grid->addWidget(cxIdSv = NewBox(this, "cxIdSv", TKeyFilter::Digits, FieldRow(F::IdCode).TypedLength), 5, 1);
    grid->addWidget(NewLabel(this, "cl09", "CH Name"), 5, 2);
    grid->addWidget(cxNameSv = NewBox(this, "cxNameSv", TKeyFilter::Name, FieldRow(F::Name).TypedLength), 5, 3);
    Boxes = {{NewCheck(this, "cxBclo", "Busy Lock"), F::BusyLock},
             {NewCheck(this, "cxTail", "Epilogue"), F::Tail},
             {NewCheck(this, "cxVoxs", "VOX"), F::Vox},
             {NewCheck(this, "cxAnis", "ANI"), F::Ani},
             {NewCheck(this, "cxScan", "Scan Add"), F::ScanAdd}};
    // Four boxes fit on a row: the five boxes fill row 6, and the fifth (i = 4) goes to row 7,
    // column 0.
    for (size_t i = 0; i < Boxes.size(); ++i)
        grid->addWidget(Boxes[i].Box, 6 + static_cast<int>(i) / 4, static_cast<int>(i) % 4);
    QPushButton* btnClose = NewButton(this, "btnClose", "&Close");
    grid->addWidget(btnClose, 8, 3);
    connect(btnClose, &QPushButton::clicked, this, [this] { CloseEditor(this); });
    // The labels stand for their boxes, so that an undo step is named as the field is.
    const std::pair<const char*, QWidget*> labelled[] = {
        {"cl00", cxRxSv}, {"cl01", cxTxSv}, {"cl02", cxRxDcts}, {"cl03", cxTxDcts}, {"cl04", cxPwrv},
        {"cl05", cxBand}, {"cl06", cxPtts}, {"cl07", cxApro},   {"cl08", cxIdSv},   {"cl09", cxNameSv}};
    // Each name must match a label built above, because findChild looks the label up by its object
    // name.
    for (const auto& [name, control] : labelled)
        findChild<QLabel*>(QString::fromLatin1(name))->setBuddy(control);
}

void TChannelEditor::ConnectStores()
{
    // activated is raised only by the user, so the setCurrentIndex in LoadChannel does not switch
    // channels again.
    connect(cxChs, &QComboBox::activated, this, &TChannelEditor::cxChsChange);
    connect(cxRxSv, &QLineEdit::editingFinished, this, &TChannelEditor::cxRxSvChange);
    connect(cxTxSv, &QLineEdit::editingFinished, this, &TChannelEditor::cxTxSvChange);
    for (TToneCombo* tone : {cxRxDcts, cxTxDcts}) {
        connect(tone, &TToneCombo::ToneChanged, this, [this, tone] {
            StoreChannel(tone);
            ShowStoredNote(tone->StoredNote(tone->ToneValue()));
        });
    }
    // currentIndexChanged is also raised when LoadChannel or ShowDefaults set an index; the
    // Loading check in StoreChannel keeps that from storing.
    for (QComboBox* list : {cxPwrv, cxBand, cxPtts, cxApro})
        connect(list, &QComboBox::currentIndexChanged, this, [this, list] { StoreChannel(list); });
    for (const TFieldBox& box : Boxes)
        connect(box.Box, &QCheckBox::toggled, this, [this, check = box.Box] { StoreChannel(check); });
    // Name and ID code store when committed (Enter or leaving the box), not while being typed.
    for (QLineEdit* box : {cxIdSv, cxNameSv}) {
        connect(box, &QLineEdit::editingFinished, this, [this, box] {
            if (!box->isModified())
                return;
            // The typed name is taken before StoreChannel puts the codec's text into the box, so
            // that NameNote can compare the two.
            const std::string typed = ToStd(box->text());
            StoreChannel(box);
            if (box == cxNameSv)
                ShowStoredNote(NameNote(gLanguage, typed, ToStd(box->text())));
        });
    }
}

void TChannelEditor::showEvent(QShowEvent* event)
{
    TEditorWindow::showEvent(event);
    // The list of channels is built only on the first show; later shows keep the form as it is,
    // and Reload refreshes it.
    if (!Shown) {
        Shown = true;
        FormShow();
    }
}

void TChannelEditor::FormShow()
{
    Loading = true;
    ApplyLanguage(this, false);
    cxChs->clear();
    // Items read 1 to ChannelCount, so the item index is the channel number minus 1.
    for (int n = 1; n <= gAll.ChannelCount; ++n)
        cxChs->addItem(QString::number(n));
    LoadChannel();
    MoveEditor(this);
}

void TChannelEditor::Reload()
{
    LoadChannel();
}

void TChannelEditor::LoadChannel()
{
    Loading = true;
    // The clamp is skipped with no channels, because std::clamp needs its low bound to be no
    // greater than its high bound.
    if (gAll.ChannelCount > 0)
        gAll.CurrentChannel = std::clamp(gAll.CurrentChannel, 1, gAll.ChannelCount);
    cxChs->setCurrentIndex(gAll.CurrentChannel - 1);
    // A channel that does not decode is shown empty with new-channel defaults; only the RX box and
    // the channel list stay enabled.
    if (DecodeChannel(gAll, gAll.CurrentChannel, gChannel)) {
        EnableFields(true);
        cxRxSv->setText(ToQt(FormatFreq(gChannel.RxFreq)));
        // A channel without a TX frequency shows -1.00000, which stores back as "no TX frequency".
        cxTxSv->setText(ToQt(FormatFreq(gChannel.TxFreq)));
        cxRxDcts->ShowTone(gChannel.RxTone);
        cxTxDcts->ShowTone(gChannel.TxTone);
        // Decoded values serve as list indexes directly, so the list orders must match them:
        // Narrow is 0 and Wide is 1, Low is 0 and High is 1.
        cxBand->setCurrentIndex(gChannel.Wide);
        cxPwrv->setCurrentIndex(gChannel.Power);
        cxPtts->setCurrentIndex(gChannel.PttId);
        cxApro->setCurrentIndex(gChannel.VoiceMode);
        for (const TFieldBox& box : Boxes)
            LoadFieldBox(box, gChannel);
        cxNameSv->setText(ToQt(gChannel.Name));
        cxIdSv->setText(ToQt(gChannel.IdCode));
    } else {
        cxRxSv->clear();
        EnableFields(false);
        ShowDefaults();
    }
    Loading = false;
}

void TChannelEditor::ShowDefaults()
{
    // The flag is restored, not simply cleared: from LoadChannel it must stay true, and from
    // cxRxSvChange it must return to false so that the StoreChannel that follows goes ahead.
    const bool wasLoading = Loading;
    Loading = true;
    cxRxSv->clear();
    cxTxSv->clear();
    cxRxDcts->ShowTone({});
    cxTxDcts->ShowTone({});
    // Typing a frequency into an empty channel stores what is shown: the values a new channel gets.
    cxBand->setCurrentIndex(NewChannelItem(F::Bandwidth));
    cxPwrv->setCurrentIndex(NewChannelItem(F::Power));
    cxPtts->setCurrentIndex(NewChannelItem(F::PttId));
    cxApro->setCurrentIndex(NewChannelItem(F::VoiceMode));
    for (const TFieldBox& box : Boxes)
        box.Box->setChecked(NewChannelItem(box.Field) == FieldRow(box.Field).OnItem);
    cxNameSv->clear();
    cxIdSv->setText(QStringLiteral("000"));
    Loading = wasLoading;
}

void TChannelEditor::EnableFields(bool on)
{
    // The RX box is left out, so a frequency can still be typed into an empty channel.
    for (QWidget* field :
         std::initializer_list<QWidget*>{cxTxSv, cxRxDcts, cxTxDcts, cxPwrv, cxBand, cxPtts, cxApro, cxIdSv, cxNameSv})
        field->setEnabled(on);
    for (const TFieldBox& box : Boxes)
        box.Box->setEnabled(on);
}

void TChannelEditor::StoreChannel(const QWidget* changed)
{
    // Loading covers controls being filled from the channel, so that their change signals store
    // nothing.
    if (Loading)
        return;
    // A frequency still being typed is stored first, in the same step: turning the mouse wheel over a list
    // stores the channel without the box losing the focus.
    if (cxRxSv->isModified())
        return cxRxSvChange();
    // A refused TX makes the box show the stored TX again, and the store below goes on with that
    // value.
    if (cxTxSv->isModified())
        StoreTxText();
    // Set while the boxes are rewritten with the codec's texts, so that no change signal raised by
    // the rewriting stores again.
    Loading = true;
    const int channel = gAll.CurrentChannel;
    const std::string rx = StoreChannelText(channel, F::RxFrequency, BoxText(cxRxSv));
    cxRxSv->setText(ToQt(rx));
    // An empty RX leaves the channel out of use, so nothing else is stored.
    if (!rx.empty()) {
        cxTxSv->setText(ToQt(StoreChannelText(channel, F::TxFrequency, BoxText(cxTxSv))));
        for (auto [list, field] : {std::pair{cxRxDcts, F::RxTone}, std::pair{cxTxDcts, F::TxTone}})
            list->ShowTone(StoreChannelText(channel, field, list->ToneValue()));
        StoreChannelIndex(channel, F::Bandwidth, cxBand->currentIndex());
        StoreChannelIndex(channel, F::Power, cxPwrv->currentIndex());
        StoreChannelIndex(channel, F::PttId, cxPtts->currentIndex());
        StoreChannelIndex(channel, F::VoiceMode, cxApro->currentIndex());
        for (const TFieldBox& box : Boxes)
            StoreFieldBox(box, channel);
        cxNameSv->setText(ToQt(StoreChannelText(channel, F::Name, ToStd(cxNameSv->text()))));
        cxIdSv->setText(ToQt(StoreChannelText(channel, F::IdCode, BoxText(cxIdSv))));
    }
    Loading = false;
    RefreshViews(TRefresh::CurrentRow);
    // The views are refreshed before the undo step is committed, and the step is named after the
    // channel.
    CommitControlEdit(changed, ChannelStepName(channel));
}

void TChannelEditor::cxChsChange(int index)
{
    if (Loading)
        return;
    // List indexes start at 0 and channels at 1.
    gAll.CurrentChannel = index + 1;
    RefreshViews(TRefresh::CurrentRow);
    LoadChannel();
}

void TChannelEditor::cxRxSvChange()
{
    if (Loading || !cxRxSv->isModified())
        return;
    // Cleared first: the range message takes the focus away and would report the same edit again.
    cxRxSv->setModified(false);
    const std::string text = BoxText(cxRxSv);
    std::string note;
    // A cleared RX empties the channel: the defaults are shown, the fields are disabled, and
    // StoreChannel stores the empty RX.
    if (text.empty()) {
        ShowDefaults();
        EnableFields(false);
    } else {
        // A refused frequency shows the channel as it was: an empty channel stays empty.
        const auto checked = CheckedFreqText(text);
        if (!checked) {
            LoadChannel();
            return;
        }
        cxRxSv->setText(ToQt(*checked));
        EnableFields(true);
        // Asked before StoreChannel stores the new RX, while the channel still decodes with its
        // old RX and TX.
        const TTxFollow tx = FollowedTx(gAll.CurrentChannel, *checked);
        if (tx.Tx >= 0)
            cxTxSv->setText(ToQt(FormatFreq(tx.Tx)));
        else if (cxTxSv->text().trimmed().isEmpty())
            cxTxSv->setText(ToQt(*checked));
        note = JoinNotes(FrequencyNote(gLanguage, gAll, ParseDouble(*checked)), tx.Note);
    }
    // The modified flag was cleared above, so StoreChannel does not call back into this method.
    StoreChannel(cxRxSv);
    ShowStoredNote(note);
}

void TChannelEditor::cxTxSvChange()
{
    if (Loading || !cxTxSv->isModified())
        return;
    // Parsed before StoreTxText replaces the text in the box.
    const auto typed = TryParseDouble(BoxText(cxTxSv));
    if (!StoreTxText())
        return;
    RefreshViews(TRefresh::CurrentRow);
    CommitControlEdit(cxTxSv, ChannelStepName(gAll.CurrentChannel));
    // There is a frequency note only when the typed text was a number; an emptied box shows none.
    ShowStoredNote(typed ? FrequencyNote(gLanguage, gAll, *typed) : std::string());
    cxRxDcts->setFocus();
}

bool TChannelEditor::StoreTxText()
{
    // Cleared first, as for RX: a refusal message takes the focus away, and the same edit would be
    // reported again.
    cxTxSv->setModified(false);
    std::string text = BoxText(cxTxSv);
    if (!text.empty()) {
        // Refused: the box shows the stored TX again; the other boxes keep what is being typed there.
        const auto checked = CheckedFreqText(text);
        if (!checked) {
            TChannel stored;
            DecodeChannel(gAll, gAll.CurrentChannel, stored);
            cxTxSv->setText(ToQt(FormatFreq(stored.TxFreq)));
            return false;
        }
        text = *checked;
    }
    // An empty text is passed on to the codec as it stands, and the box then shows what the codec
    // kept.
    cxTxSv->setText(ToQt(StoreChannelText(gAll.CurrentChannel, F::TxFrequency, text)));
    return true;
}
