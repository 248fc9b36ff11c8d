// SPDX-License-Identifier: GPL-3.0-or-later
// The VFO window: switching VFOs, the frequency and offset boxes, duplex and the step that re-encodes both VFOs.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QtTest>

#include "core/files/TypedValues.h"
#include "core/model/ChannelCodec.h"
#include "core/model/Encodings.h"
#include "core/model/SettingsTable.h"
#include "gui/channels/ChannelTestSupport.h"
#include "gui/channels/VfoEditor.h"
#include "helpers/TestSupport.h"

namespace
{
// Tests for the VFO window. Each test seeds the shared gAll image through SetVfo, SetChannelField
// or SetSetting, then opens the window, which shows those values. It drives the widgets found by
// object name, then checks the raw image bytes, the message boxes caught by Boxes, the notes and
// undo commits caught by Views, and gAll.Modified. init resets the state and the recorders before
// every test or data row, and cleanup discards them afterwards.
constexpr int kStepByte = kSettingsBase + 9;

uint32_t RawFreq(int vfo)
{
    return ReadLe32(gAll.Image[ChannelByte(vfo, 0)], gAll.Image[ChannelByte(vfo, 1)], gAll.Image[ChannelByte(vfo, 2)],
                    gAll.Image[ChannelByte(vfo, 3)]);
}

// The offset has only three bytes (4 to 6), and the fourth byte is passed as 0. So 0.60000 MHz
// reads as 60000, and 99.99500 MHz, the largest offset the window takes, reads as 9999500.
uint32_t RawOffset(int vfo)
{
    return ReadLe32(gAll.Image[ChannelByte(vfo, 4)], gAll.Image[ChannelByte(vfo, 5)], gAll.Image[ChannelByte(vfo, 6)],
                    0);
}

// This goes through the same text parsing as the table fields, so the image holds encoded values
// before the window opens.
void SetVfo(int vfo, const char* frequency, const char* offset)
{
    std::string text = frequency;
    SetChannelField(gAll, vfo, TChannelField::RxFrequency, text);
    text = offset;
    SetChannelField(gAll, vfo, TChannelField::Offset, text);
}
} // namespace

class TestFreqEdit : public QObject
{
    Q_OBJECT
  private:
    // Window stays null until Open. Boxes and Views are remade in init, so each test sees only its
    // own boxes, notes and commits.
    TVfoEditor* Window = nullptr;
    TMessageRecorder* Boxes = nullptr;
    TViewsLog* Views = nullptr;

    // Returns null when no child has that object name, so a renamed widget makes the test crash
    // rather than fail.
    template <typename T> T* Find(const char* name) const { return Window->findChild<T*>(QString::fromLatin1(name)); }
    QLineEdit* Box(const char* name) const { return Find<QLineEdit>(name); }
    QComboBox* List(const char* name) const { return Find<QComboBox>(name); }

    void Open()
    {
        Window = new TVfoEditor;
        Window->show();
    }

  private slots:
    void init()
    {
        // This runs before the recorders are made, so every data row starts from a freshly reset
        // image.
        InitTestState();
        Boxes = new TMessageRecorder;
        Views = new TViewsLog;
    }
    void cleanup()
    {
        // Deleting a null pointer does nothing, so a test that never calls Open still cleans up.
        delete Window;
        Window = nullptr;
        delete Views;
        delete Boxes;
    }

    void OpensOnVfoAAndSwitchesWithoutModifying()
    {
        SetVfo(kVfoA, "145.50000", "0.60000");
        SetVfo(kVfoB, "435.25000", "5.00000");
        // Cleared after seeding, so the check at the end sees only what the window did: switching
        // VFOs must not mark the image changed.
        gAll.Modified = false;
        Open();
        QCOMPARE(Window->objectName(), QStringLiteral("fFreqEdit"));
        QVERIFY(Find<QRadioButton>("cxDown")->isChecked());
        QCOMPARE(Box("cxRxSv")->text(), QStringLiteral("145.50000"));
        QCOMPARE(Box("cxTxSv")->text(), QStringLiteral("0.60000"));
        QCOMPARE(List("cxStep")->count(), 9);
        Find<QRadioButton>("cxUps")->click();
        QCOMPARE(Window->SelectedVfo(), kVfoB);
        QCOMPARE(Box("cxRxSv")->text(), QStringLiteral("435.25000"));
        QCOMPARE(Box("cxTxSv")->text(), QStringLiteral("5.00000"));
        QVERIFY(!gAll.Modified);
    }

    void BadFrequencyIsRefused_data()
    {
        QTest::addColumn<QString>("typed");
        // Each row must raise exactly one Caution box that lists the enabled bands, while the
        // stored frequency stays unchanged.
        QTest::newRow("empty") << "";
        QTest::newRow("below every band") << "50";
        QTest::newRow("between the bands") << "300";
        QTest::newRow("not a number") << "1..5";
    }
    // The box shows the VFO's frequency again and the image keeps it (it once became the first band's edge).
    void BadFrequencyIsRefused()
    {
        QFETCH(QString, typed);
        SetVfo(kVfoA, "145.50000", "0.00000");
        Open();
        TypeInto(Box("cxRxSv"), typed);
        QCOMPARE(Boxes->Shown.size(), 1);
        QCOMPARE(Boxes->Shown[0].Caption, QStringLiteral("Caution"));
        QVERIFY(Boxes->Shown[0].Text.contains(QString::fromStdString(EnabledBandsText(gAll))));
        QCOMPARE(Box("cxRxSv")->text(), QStringLiteral("145.50000"));
        QCOMPARE(RawFreq(kVfoA), 14550000u);
    }

    void FrequencyAndOffsetBoxesWriteOnlyTheirField_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<uint32_t>("frequency");
        QTest::addColumn<uint32_t>("offset");
        QTest::addColumn<QString>("note");
        QTest::newRow("frequency") << "cxRxSv"
                                   << "146.52"
                                   << "146.52000" << 14652000u << 60000u << "";
        // 146.5212 MHz is 14652120 in 10 Hz units. On the 0.5 kHz step it is stored as 14652100,
        // and the status bar note reports the difference.
        QTest::newRow("frequency off the step")
            << "cxRxSv"
            << "146.5212"
            << "146.52100" << 14652100u << 60000u << "146.52120 stored as 146.52100 (step 0.5 kHz)";
        // An offset over the limit is clamped to 99.99500 MHz (9999500), not refused, and a note
        // says so.
        QTest::newRow("offset above the limit")
            << "cxTxSv"
            << "150"
            << "99.99500" << 14550000u << 9999500u << "Offset 150 MHz stored as 99.99500 MHz (0 to 99.99500 MHz)";
        QTest::newRow("empty offset") << "cxTxSv"
                                      << ""
                                      << "0.00000" << 14550000u << 0u << "";
        QTest::newRow("offset") << "cxTxSv"
                                << "5"
                                << "5.00000" << 14550000u << 500000u << "";
    }
    // A value stored otherwise than typed says so in the status bar.
    void FrequencyAndOffsetBoxesWriteOnlyTheirField()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(uint32_t, frequency);
        QFETCH(uint32_t, offset);
        QFETCH(QString, note);
        SetVfo(kVfoA, "145.50000", "0.60000");
        std::string tone = "88.5";
        // The tone is stored as 88.5. The tone list's edit text is then changed to 100.0 without
        // being committed, and the check below shows that typing a frequency or offset stores no
        // other field.
        SetChannelField(gAll, kVfoA, TChannelField::RxTone, tone);
        gAll.Modified = false;
        Open();
        List("cxRxDcts")->setEditText(QStringLiteral("100.0"));
        TypeInto(Box(box.toLatin1().constData()), typed);
        QCOMPARE(Box(box.toLatin1().constData())->text(), shown);
        QCOMPARE(RawFreq(kVfoA), frequency);
        QCOMPARE(RawOffset(kVfoA), offset);
        QCOMPARE(ToneText(gAll.Image[ChannelByte(kVfoA, 8)], gAll.Image[ChannelByte(kVfoA, 9)]), std::string("88.5"));
        QVERIFY(Boxes->Shown.isEmpty());
        // Only the rows where the stored value differs from the typed one expect a note.
        QCOMPARE(Views->Notes, note.isEmpty() ? QStringList() : QStringList{note});
        // The typed value alone is a change to keep: one undo step, and closing asks to save it.
        QVERIFY(gAll.Modified);
        QCOMPARE(Views->Commits.size(), 1);
        QVERIFY(Views->Commits[0].startsWith(QStringLiteral("Edit VFO A ")));
    }

    // An offset that is not a number is refused with what the box takes; the VFO keeps its offset.
    void OffsetThatIsNotANumberIsRefused()
    {
        SetVfo(kVfoA, "145.50000", "0.60000");
        Open();
        TypeInto(Box("cxTxSv"), QStringLiteral("1..5"));
        QCOMPARE(Boxes->Shown.size(), 1);
        QCOMPARE(Boxes->Shown[0].Text,
                 QStringLiteral("\"1..5\" is not an offset. Type it in MHz with a point, from 0 to 99.99500."));
        QCOMPARE(Box("cxTxSv")->text(), QStringLiteral("0.60000"));
        QCOMPARE(RawOffset(kVfoA), 60000u);
    }

    void StepChangeReencodesBothVfos()
    {
        // 500 Hz grid (step item 0) first: 145.0065 and 435.0065 lie on it but not on the 1.25 kHz grid.
        SetSetting(gAll, TSetting::VfoStep, 0);
        SetSetting(gAll, TSetting::FmStep, 3);
        SetVfo(kVfoA, "145.00650", "0.00650");
        SetVfo(kVfoB, "435.00650", "0.00650");
        QCOMPARE(RawFreq(kVfoA), 14500650u);
        gAll.Modified = false;
        Open();
        // Only VFO A is shown, yet the step change rewrites both VFOs and sets Modified.
        List("cxStep")->setCurrentIndex(2); // "  6.25": tunes on the 1.25 kHz grid
        QCOMPARE(gAll.Image[kStepByte], uint8_t(0x32));
        QVERIFY(gAll.Modified);
        // 145.0065 MHz (14500650) is snapped to 145.00625 MHz (14500625) on the 1.25 kHz grid. The
        // offset 650 becomes 625, and VFO B is snapped the same way.
        QCOMPARE(RawFreq(kVfoA), 14500625u);
        QCOMPARE(RawOffset(kVfoA), 625u);
        QCOMPARE(RawFreq(kVfoB), 43500625u);
        QCOMPARE(RawOffset(kVfoB), 625u);
        QCOMPARE(Box("cxRxSv")->text(), QStringLiteral("145.00625"));
        QCOMPARE(Box("cxTxSv")->text(), QStringLiteral("0.00625"));
    }

    void StepIsShownFromTheSettingsByte()
    {
        SetSetting(gAll, TSetting::VfoStep, 8);
        Open();
        QCOMPARE(List("cxStep")->currentText(), QStringLiteral("100.00"));
        // The low four bits of the settings byte hold the step item index. Item 8 is the last of
        // the nine items and shows as "100.00".
        QCOMPARE(gAll.Image[kStepByte] & 0x0F, 8);
    }

    void DuplexStoresEveryFieldOfTheShownVfo()
    {
        SetVfo(kVfoB, "435.25000", "5.00000");
        gAll.Modified = false;
        Open();
        Find<QRadioButton>("cxUps")->click();
        QVERIFY(Find<QCheckBox>("cxTail")->isChecked());
        // Changed under the window: the duplex store writes the window's values back over it.
        std::string tailOff = "0";
        // This writes the image directly, so Modified stays false while the window still shows the
        // tail as checked.
        SetChannelField(gAll, kVfoB, TChannelField::Tail, tailOff);
        QVERIFY(!gAll.Modified);
        // One step down the duplex list selects "+Dup", which stores 1 in the low two bits of byte
        // 7 and stores every other field of VFO B from the window.
        QTest::keyClick(List("cxDups"), Qt::Key_Down); // "+Dup"
        QCOMPARE(gAll.Image[ChannelByte(kVfoB, 7)] & 0x03, 1);
        TChannel vfo;
        DecodeChannel(gAll, kVfoB, vfo);
        QCOMPARE(vfo.Duplex, uint8_t(1));
        // The decoded transmit frequency is 435.25 MHz plus the 5 MHz offset.
        QCOMPARE(vfo.TxFreq, 440.25);
        // The tail comes back as 1 from the window's checkbox, overwriting the 0 written under it.
        QCOMPARE(vfo.Tail, uint8_t(1));
        QVERIFY(gAll.Modified);
    }

    void VoiceModeBothSurvivesAStore()
    {
        std::string both = "3";
        // The test sets voice mode 3 ("both") and then has the window store the VFO by clicking
        // the vox box.
        SetChannelField(gAll, kVfoA, TChannelField::VoiceMode, both);
        Open();
        Find<QCheckBox>("cxVoxs")->click();
        TChannel vfo;
        DecodeChannel(gAll, kVfoA, vfo);
        // The store keeps voice mode 3, and the stored Vox value is the inverse of the checkbox: 0
        // when it is checked and 1 when it is not.
        QCOMPARE(vfo.VoiceMode, uint8_t(3));
        QCOMPARE(vfo.Vox, uint8_t(Find<QCheckBox>("cxVoxs")->isChecked() ? 0 : 1));
    }
};

QTEST_MAIN(TestFreqEdit)
#include "tst_VfoEditor.moc"
