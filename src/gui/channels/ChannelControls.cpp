// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/channels/ChannelControls.h"

#include <QCheckBox>
#include <QEvent>
#include <QLineEdit>

#include "core/files/StartUp.h"
#include "core/files/TypedValues.h"
#include "core/model/ChannelCodec.h"
#include "core/model/Encodings.h"
#include "core/model/Numbers.h"
#include "core/model/Views.h"
#include "gui/channels/TonePicker.h"
#include "gui/kit/MessageBox.h"

// The line edit is filtered so that a double click on the typed text opens the tone picker (see
// eventFilter), and the key filter limits what can be typed there.
TToneCombo::TToneCombo(const QString& name, QWidget* parent) : QComboBox(parent)
{
    setObjectName(name);
    setProperty("tag", -3);
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    // Inline completion would finish "8" as "82.5" while the user is still typing 88.5.
    setCompleter(nullptr);
    for (const std::string& tone : ToneList())
        addItem(ToQt(tone));
    lineEdit()->installEventFilter(this);
    TKeyFilter::Install(lineEdit(), TKeyFilter::Tone);
    connect(this, &QComboBox::activated, this, &TToneCombo::Commit);
    // The line edit reports editingFinished when the focus leaves, even when nothing was typed;
    // the isModified check keeps such an exit from committing again, since ShowTone clears the
    // flag after each commit.
    connect(lineEdit(), &QLineEdit::editingFinished, this, [this] {
        if (lineEdit()->isModified())
            Commit();
    });
}

std::string TToneCombo::ToneValue() const
{
    // Taken from the text, not the selected item: typing into the box leaves the selection where it was.
    const QString text = currentText().trimmed();
    // Item 0 stands for no tone, so its text, in whatever language it is shown, gives an empty
    // value just as a cleared box does.
    if (text.isEmpty() || text == itemText(0))
        return std::string();
    return NormalizeToneText(ToStd(text));
}

void TToneCombo::ShowTone(const std::string& tone)
{
    // A tone missing from the list gives -1, which clears the selection, so the text is then put
    // into the edit field by hand.
    const int item = tone.empty() ? 0 : findText(ToQt(tone), Qt::MatchFixedString | Qt::MatchCaseSensitive);
    setCurrentIndex(item);
    if (item < 0)
        setEditText(ToQt(tone));
    lineEdit()->setModified(false);
}

std::string TToneCombo::StoredNote(const std::string& stored) const
{
    return ToneNote(gLanguage, Typed, stored);
}

void TToneCombo::Commit()
{
    // An item of the list is stored as it reads, so only a typed tone can be noted.
    const QString text = currentText().trimmed();
    // Typed keeps the raw text only when it differs from item 0 and from the selected item; a
    // choice from the list leaves it empty, so StoredNote has nothing typed to compare.
    Typed = text == itemText(0) || text == itemText(currentIndex()) ? std::string() : ToStd(text);
    // Shows the normalised form in place of what was typed and clears the modified flag.
    ShowTone(ToneValue());
    emit ToneChanged();
}

void TToneCombo::OpenPicker()
{
    TTonePicker picker(window());
    picker.exec();
    // An empty result leaves the box as it was.
    if (picker.ToneResult.empty())
        return;
    setEditText(ToQt(picker.ToneResult));
    Commit();
}

bool TToneCombo::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonDblClick) {
        OpenPicker();
        // The double click is consumed, so the line edit does not also select a word.
        return true;
    }
    return QComboBox::eventFilter(watched, event);
}

void ShowStoredNote(const std::string& note)
{
    if (!note.empty())
        ShowNote(note);
}

std::string StoreChannelText(int index, TChannelField field, std::string text)
{
    SetChannelField(gAll, index, field, text);
    return text;
}

void StoreChannelIndex(int index, TChannelField field, int value)
{
    StoreChannelText(index, field, std::to_string(value));
}

void LoadFieldBox(const TFieldBox& box, const TChannel& channel)
{
    box.Box->setChecked(ChannelListValue(channel, box.Field) == FieldRow(box.Field).OnItem);
}

void StoreFieldBox(const TFieldBox& box, int index)
{
    const int on = FieldRow(box.Field).OnItem;
    // The off item of a two-item field is the other one: with OnItem 1 an unchecked box stores 0,
    // and with OnItem 0 it stores 1.
    StoreChannelIndex(index, box.Field, box.Box->isChecked() ? on : 1 - on);
}

std::optional<std::string> CheckedFreqText(const std::string& text)
{
    const TTypedFrequency check = CheckTypedFrequency(gAll, text);
    if (check.Verdict == TFreqVerdict::Accepted)
        return FormatFreq(check.Frequency);
    ShowMessageBox(ToQt(gLanguage.Caution), ToQt(FrequencyRefusal(gLanguage, gAll, text, check)),
                   TMessageKind::Warning);
    return std::nullopt;
}

TTxFollow FollowedTx(int channel, const std::string& rx)
{
    TChannel before;
    // A channel that does not decode gives a default result, so there is no TX to move.
    if (!DecodeChannel(gAll, channel, before))
        return {};
    double newRx = ParseDouble(rx);
    int code = 2;
    // The new RX is put on the step grid before FollowRxChange compares it with the stored RX and
    // TX.
    RoundToStep(gAll, newRx, code);
    return FollowRxChange(gLanguage, gAll, before.RxFreq, before.TxFreq, newRx);
}

std::string StoreRxMovingTx(int channel, const std::string& rx)
{
    // Must run before RX is stored, because it decodes the old RX and TX of the channel; after the
    // store it would read the new RX as the old one.
    const TTxFollow tx = FollowedTx(channel, rx);
    StoreChannelText(channel, TChannelField::RxFrequency, rx);
    if (tx.Tx >= 0)
        StoreChannelText(channel, TChannelField::TxFrequency, FormatFreq(tx.Tx));
    return tx.Note;
}
