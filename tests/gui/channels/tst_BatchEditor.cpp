// SPDX-License-Identifier: GPL-3.0-or-later
// The batch window: frequency and tone sequences, their limits, random picks, names, clearing and the refresh.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QtTest>

#include "core/model/ChannelCodec.h"
#include "core/model/Encodings.h"
#include "core/model/Numbers.h"
#include "gui/channels/BatchEditor.h"
#include "gui/channels/ChannelTestSupport.h"
#include "helpers/TestSupport.h"

namespace
{
// Decodes a channel from the shared image. When DecodeChannel reports failure, RxFreq becomes
// -1.0, which no expected frequency here has, so a failed decode shows up as a mismatch instead of
// a read of unset fields.
TChannel Decoded(int channel)
{
    TChannel decoded;
    if (!DecodeChannel(gAll, channel, decoded))
        decoded.RxFreq = -1.0;
    return decoded;
}

// Frequencies are compared as FormatFreq text, so a sum such as 173.9 + 4 × 0.025 matches 174.0 by
// its printed digits rather than by exact doubles.
QString Freq(double mhz)
{
    return QString::fromStdString(FormatFreq(mhz));
}
} // namespace

// Each slot gets a new editor over the state that InitTestState resets. The helpers find widgets
// by object name and drive them as a user would.
class TestBatchEdit : public QObject
{
    Q_OBJECT
  private:
    // Created in init and deleted in cleanup, so no slot sees another slot's window, refresh log
    // or message boxes.
    TBatchEditor* Window = nullptr;
    // Collects each refresh the editor asks for in Kinds and each status-bar note in Notes.
    TViewsLog* Views = nullptr;
    // Collects every message box; BeginAndStepBoxesAreCorrected expects it to stay empty.
    TMessageRecorder* Boxes = nullptr;

    // Looks a widget up by object name; findChild returns null when no child has that name.
    template <typename T> T* Find(const char* name) const { return Window->findChild<T*>(QString::fromLatin1(name)); }
    void Check(const char* name, bool on = true) const { Find<QAbstractButton>(name)->setChecked(on); }
    void Type(const char* box, const QString& text) const { TypeInto(Find<QLineEdit>(box), text); }
    // Limits the batch to channels from..to. cxChs is checked first because cxFrom stays disabled
    // until it is, as ShowsTheLowestBandEdgeAndTheWholeRange shows. Without this call the batch
    // covers channels 1 to 128.
    void Range(int from, int to) const
    {
        Check("cxChs");
        Find<QSpinBox>("cxTo")->setValue(to);
        Find<QSpinBox>("cxFrom")->setValue(from);
    }
    void Ok() const { Find<QPushButton>("btnOk")->click(); }

  private slots:
    void init()
    {
        InitTestState();
        // The built-in model's new data set: UHF 400 to 480 MHz and VHF 136 to 174 MHz.
        gAll.Bands = {TBand{400.0, 480.0}, TBand{136.0, 174.0}, TBand{}, TBand{}};
        // A fixed seed makes the random tone picks repeat from run to run;
        // RandomPicksAreTheSameInEveryRun depends on it.
        BatchRandom().Seed = 0;
        // The two logs are created before the window, so they are in place when it is built.
        Views = new TViewsLog;
        Boxes = new TMessageRecorder;
        Window = new TBatchEditor;
        Window->show();
    }
    void cleanup()
    {
        delete Window;
        delete Views;
        delete Boxes;
    }

    // Both begin boxes start at 136.00000, the VHF lower edge, even though VHF is listed second.
    // The range spans all 128 channels, and cxFrom is enabled only once cxChs is checked.
    void ShowsTheLowestBandEdgeAndTheWholeRange()
    {
        QCOMPARE(Window->objectName(), QStringLiteral("fBatch"));
        QCOMPARE(Find<QLineEdit>("cxRx_freq")->text(), QStringLiteral("136.00000"));
        QCOMPARE(Find<QLineEdit>("cxTx_Freq")->text(), QStringLiteral("136.00000"));
        QCOMPARE(Find<QSpinBox>("cxTo")->value(), 128);
        QCOMPARE(Find<QSpinBox>("cxTo")->maximum(), 128);
        QVERIFY(!Find<QSpinBox>("cxFrom")->isEnabled());
        Check("cxChs");
        QVERIFY(Find<QSpinBox>("cxFrom")->isEnabled());
    }

    // With no range set, all 128 channels get values. From 173.9 in steps of 0.025, CH-005 reaches
    // 174.0. CH-006 would be 174.025, above the 174 MHz edge, so it and every later channel up to
    // CH-128 stay at 174.0, and one note names CH-006. TX follows RX, and the whole batch gives
    // one refresh of table and editor.
    void AllChannelsStepUpToTheBandEdgeAndRepeatIt()
    {
        Type("cxRx_freq", QStringLiteral("173.9"));
        Type("cxRx_Step", QStringLiteral("0.025"));
        Ok();
        const double expected[] = {173.9, 173.925, 173.95, 173.975, 174.0, 174.0, 174.0};
        for (int n = 1; n <= 7; ++n) {
            QCOMPARE(Freq(Decoded(n).RxFreq), Freq(expected[n - 1]));
            QCOMPARE(Freq(Decoded(n).TxFreq), Freq(expected[n - 1]));
        }
        QCOMPARE(Freq(Decoded(128).RxFreq), Freq(174.0));
        QCOMPARE(Views->Kinds, QList<TRefresh>{TRefresh::TableAndEditor});
        QCOMPARE(
            Views->Notes.last(),
            QStringLiteral("From CH-006 on the RX frequency stays at 174.00000: the next step would leave the bands."));
    }

    // Going down from 136.05 by 0.025 gives 136.025 and then 136.0 at CH-003. CH-004 would be
    // 135.975, below the band, so it stays at 136.0. Channel 5 lies outside the range 1 to 4 and
    // stays unused.
    void DescendingSequenceStopsAtTheLowEdge()
    {
        Range(1, 4);
        Type("cxRx_freq", QStringLiteral("136.05"));
        Type("cxRx_Step", QStringLiteral("0.025"));
        Check("cxRx_dec");
        Ok();
        const double expected[] = {136.05, 136.025, 136.0, 136.0};
        for (int n = 1; n <= 4; ++n)
            QCOMPARE(Freq(Decoded(n).RxFreq), Freq(expected[n - 1]));
        QVERIFY(!IsChannelUsed(gAll, 5));
        QVERIFY(Views->Notes.last().startsWith(QStringLiteral("From CH-004 on the RX frequency stays at 136.00000")));
    }

    // Each row applies a 10 MHz offset in the named direction. 170 + 10 = 180 becomes 174, and 140
    // − 10 = 130 becomes 136. 150 + 10 = 160 stays inside the band. 405 − 10 = 395 lies below UHF
    // and above VHF; it is 5 from 400 and 221 from 174, and 400 is taken.
    void ExcursionOutsideTheBandsTakesTheNearestEdge_data()
    {
        QTest::addColumn<QString>("rx");
        QTest::addColumn<QString>("direction");
        QTest::addColumn<double>("tx");
        QTest::addColumn<bool>("atEdge");
        QTest::newRow("+Dup past the high edge") << "170"
                                                 << "cxDup_add" << 174.0 << true;
        QTest::newRow("-Dup past the low edge") << "140"
                                                << "cxDup_Dec" << 136.0 << true;
        QTest::newRow("+Dup inside the band") << "150"
                                              << "cxDup_add" << 160.0 << false;
        QTest::newRow("-Dup from UHF") << "405"
                                       << "cxDup_Dec" << 400.0 << true;
    }
    // The range is a single channel, so the edge note reads "1 channels". Notes is cleared just
    // before Ok, so only the note from this batch is compared.
    void ExcursionOutsideTheBandsTakesTheNearestEdge()
    {
        QFETCH(QString, rx);
        QFETCH(QString, direction);
        QFETCH(double, tx);
        QFETCH(bool, atEdge);
        Range(1, 1);
        Type("cxRx_freq", rx);
        Check("cxTx_Exc");
        Type("cxExc_Freq", QStringLiteral("10"));
        Check(direction.toLatin1().constData());
        Views->Notes.clear();
        Ok();
        QCOMPARE(Freq(Decoded(1).TxFreq), Freq(tx));
        QCOMPARE(Views->Notes, atEdge ? QStringList{QStringLiteral(
                                            "1 channels have their TX at the band edge: the offset would put it "
                                            "outside the bands.")}
                                      : QStringList());
    }

    // With cxTx_Self, TX runs its own sequence. RX stays at 145 on every channel, while TX begins
    // at 140 and steps down by 1 to 139 and 138.
    void TxRunsOnItsOwnFromItsBeginFrequency()
    {
        Range(1, 3);
        Type("cxRx_freq", QStringLiteral("145"));
        Check("cxTx_Self");
        Type("cxTx_Freq", QStringLiteral("140"));
        Type("cxTx_step", QStringLiteral("1"));
        Check("cxTx_dec");
        Ok();
        const double expected[] = {140.0, 139.0, 138.0};
        for (int n = 1; n <= 3; ++n) {
            QCOMPARE(Freq(Decoded(n).RxFreq), Freq(145.0));
            QCOMPARE(Freq(Decoded(n).TxFreq), Freq(expected[n - 1]));
        }
    }

    // Each row types into one box and expects the corrected text and, where one is due, a
    // status-bar note. 300 is replaced by 400.00000. An empty RX begin shows 136.00000. 145.0049
    // moves onto the 0.5 kHz grid as 145.00500. A step or excursion above its limit becomes
    // 0.00000. A TX begin of 470 becomes 136.00000.
    void BeginAndStepBoxesAreCorrected_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("note");
        const QString bands = QStringLiteral("(400.00000-480.00000, 136.00000-174.00000 MHz)");
        QTest::newRow("RX begin outside the bands")
            << "cxRx_freq"
            << "300"
            << "400.00000"
            << "\"300\" is not a frequency in the radio's bands " + bands + ": the range begins at 400.00000.";
        QTest::newRow("RX begin empty") << "cxRx_freq"
                                        << ""
                                        << "136.00000" << QString();
        QTest::newRow("RX begin off the grid") << "cxRx_freq"
                                               << "145.0049"
                                               << "145.00500"
                                               << "145.00490 stored as 145.00500 (step 0.5 kHz)";
        QTest::newRow("RX begin as typed") << "cxRx_freq"
                                           << "145.5"
                                           << "145.50000" << QString();
        QTest::newRow("step above the limit") << "cxRx_Step"
                                              << "100"
                                              << "0.00000" << QString();
        QTest::newRow("excursion above the limit") << "cxExc_Freq"
                                                   << "150"
                                                   << "0.00000" << QString();
        QTest::newRow("TX begin too far from RX") << "cxTx_Freq"
                                                  << "470"
                                                  << "136.00000" << QString();
    }
    // Every correction happens quietly: no message box is shown, and at most one note is written.
    // The TX begin row is typed with cxTx_Self checked.
    void BeginAndStepBoxesAreCorrected()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, note);
        Check("cxTx_Exc");
        if (box == "cxTx_Freq")
            Check("cxTx_Self");
        Type(box.toLatin1().constData(), typed);
        QCOMPARE(Find<QLineEdit>(box.toLatin1().constData())->text(), shown);
        QVERIFY(Boxes->Shown.isEmpty());
        QCOMPARE(Views->Notes, note.isEmpty() ? QStringList() : QStringList{note});
    }

    // begin and space are indexes into the tone list. From item 9 (88.5) up by 2 gives 94.8, 100.0
    // and 107.2. Going up from 259, D754I is the last item, so the fourth channel repeats it. From
    // item 3 (71.9) down by 2 gives 67.0, then the next step would go below the first item, so
    // channels 3 and 4 store no tone.
    void ToneSequenceAdvancesAndStopsAtTheLastItem_data()
    {
        QTest::addColumn<int>("begin");
        QTest::addColumn<int>("space");
        QTest::addColumn<bool>("up");
        QTest::addColumn<QStringList>("tones");
        QTest::newRow("88.5 up by 2") << 9 << 2 << true << QStringList{"88.5", "94.8", "100.0", "107.2"};
        QTest::newRow("stops at the last item") << 259 << 2 << true << QStringList{"D732I", "D743I", "D754I", "D754I"};
        QTest::newRow("down to None") << 3 << 2 << false << QStringList{"71.9", "67.0", "", ""};
    }
    // TX follows RX here, so both tones of each channel match the row.
    void ToneSequenceAdvancesAndStopsAtTheLastItem()
    {
        QFETCH(int, begin);
        QFETCH(int, space);
        QFETCH(bool, up);
        QFETCH(QStringList, tones);
        Range(1, 4);
        Find<QComboBox>("cxRx_Dcts")->setCurrentIndex(begin);
        Find<QSpinBox>("cxRx_Dcts_step")->setValue(space);
        Check(up ? "cxRx_Dcts_asc" : "cxRx_Dcts_dec");
        Ok();
        for (int n = 1; n <= 4; ++n) {
            QCOMPARE(QString::fromStdString(Decoded(n).RxTone), tones[n - 1]);
            QCOMPARE(QString::fromStdString(Decoded(n).TxTone), tones[n - 1]);
        }
    }

    // With cxTx_Dcts_self, RX keeps item 9 (88.5) on every channel. TX steps by 1 from item 51,
    // the first DCS code D023N, to D025N and D026N.
    void TxToneRunsOnItsOwn()
    {
        Range(1, 3);
        Find<QComboBox>("cxRx_Dcts")->setCurrentIndex(9);
        Check("cxTx_Dcts_self");
        Find<QComboBox>("cxTx_Dcts")->setCurrentIndex(51);
        Find<QSpinBox>("cxTx_Dcts_step")->setValue(1);
        Ok();
        const char* expected[] = {"D023N", "D025N", "D026N"};
        for (int n = 1; n <= 3; ++n) {
            QCOMPARE(Decoded(n).RxTone, std::string("88.5"));
            QCOMPARE(Decoded(n).TxTone, std::string(expected[n - 1]));
        }
    }

    // The first Ok draws one pick per channel for RX, and TX copies it. The generator is not
    // reseeded between batches, so the second Ok continues with 54, 72 and 176, now drawn RX then
    // TX for each channel: CH-001 gets 54 and 72, and CH-002 gets RX 176.
    void RandomPicksAreTheSameInEveryRun()
    {
        // The generator's first picks over the 262 tones from its fixed start: items 1, 9, 226, 54, 72, 176.
        Range(1, 3);
        Check("cxRx_Ran");
        QVERIFY(!Find<QComboBox>("cxRx_Dcts")->isEnabled());
        Ok();
        const std::vector<std::string>& list = ToneList();
        for (int n = 1; n <= 3; ++n) {
            const int item = std::vector<int>{1, 9, 226}[n - 1];
            QCOMPARE(Decoded(n).RxTone, list[item]);
            QCOMPARE(Decoded(n).TxTone, list[item]);
        }
        Check("cxTx_Dcts_self");
        Check("cxTx_ran");
        Ok();
        QCOMPARE(Decoded(1).RxTone, list[54]);
        QCOMPARE(Decoded(1).TxTone, list[72]);
        QCOMPARE(Decoded(2).RxTone, list[176]);
    }

    // 20 batches over all 128 channels draw 2560 RX picks, and none of them decodes to an empty
    // tone.
    void RandomPicksNeverGiveNone()
    {
        Check("cxRx_Ran");
        for (int run = 0; run < 20; ++run) {
            Ok();
            for (int n = 1; n <= 128; ++n)
                QVERIFY(!Decoded(n).RxTone.empty());
        }
    }

    // Names come either from the name box or, with cxUse_Chs checked, from each channel's number.
    void CommonValuesAndNames_data()
    {
        QTest::addColumn<bool>("useChannel");
        QTest::newRow("name box") << false;
        QTest::newRow("use channel") << true;
    }
    // Lower-case typing is shown in upper case. With cxUse_Chs the names are the channel numbers
    // "5" to "8". List indexes are stored as chosen, so cxApro index 2 gives VoiceMode 2, and
    // checked cxScan and cxBclo store 0. Channels 4 and 9, just outside the range, stay unused.
    void CommonValuesAndNames()
    {
        QFETCH(bool, useChannel);
        Range(5, 8);
        Type("cxName", QStringLiteral("rpt"));
        QCOMPARE(Find<QLineEdit>("cxName")->text(), QStringLiteral("RPT"));
        Check("cxUse_Chs", useChannel);
        Find<QComboBox>("cxPower")->setCurrentIndex(0);
        Find<QComboBox>("cxWn")->setCurrentIndex(0);
        Find<QComboBox>("cxApro")->setCurrentIndex(2);
        Check("cxScan");
        Check("cxBclo");
        Check("cxTxRev", false);
        Ok();
        for (int n = 5; n <= 8; ++n) {
            const TChannel channel = Decoded(n);
            QCOMPARE(channel.Name, useChannel ? std::to_string(n) : std::string("RPT"));
            QCOMPARE(channel.Power, uint8_t(0));
            QCOMPARE(channel.Wide, uint8_t(0));
            QCOMPARE(channel.VoiceMode, uint8_t(2));
            QCOMPARE(channel.ScanSkip, uint8_t(0));
            QCOMPARE(channel.BusyLock, uint8_t(0));
            QCOMPARE(channel.Vox, uint8_t(1));
            QCOMPARE(channel.Tail, uint8_t(0));
        }
        QVERIFY(!IsChannelUsed(gAll, 4));
        QVERIFY(!IsChannelUsed(gAll, 9));
    }

    // Channels 9 to 13 are made with ScanAdd "0" before the snapshot. The final whole-image
    // comparison therefore also shows that neighbours 9 and 13 keep every byte.
    void ClearDataEmptiesExactlyTheRange()
    {
        for (int n = 9; n <= 13; ++n)
            ResetChannel(gAll, n, "145.00000");
        std::string scanned = "0";
        for (int n = 9; n <= 13; ++n)
            SetChannelField(gAll, n, TChannelField::ScanAdd, scanned);
        const auto before = gAll.Image;
        Range(10, 12);
        Check("cxClear");
        Ok();
        for (int n = 10; n <= 12; ++n) {
            QVERIFY(!IsChannelUsed(gAll, n));
            QVERIFY(GetMapBit(gAll, kScanSkipMap, n));
            for (int k = 0; k < 32; ++k)
                QCOMPARE(gAll.Image[ChannelByte(n, k)], uint8_t(0xFF));
        }
        // The expected image is the snapshot with the 32-byte records of channels 10 to 12 set to
        // 0xFF and bits 1, 2 and 3 (0x02 | 0x04 | 0x08 = 0x0E) set in both maps.
        auto expected = before;
        for (int n = 10; n <= 12; ++n) {
            for (int k = 0; k < 32; ++k)
                expected[ChannelByte(n, k)] = 0xFF;
        }
        // Channels 10 to 12 are bits 1 to 3 of the second byte of each map.
        expected[kChannelEmptyMap + 1] |= 0x0E;
        expected[kScanSkipMap + 1] |= 0x0E;
        QVERIFY(gAll.Image == expected);
        // The clear gives a single refresh of table and editor.
        QCOMPARE(Views->Kinds, QList<TRefresh>{TRefresh::TableAndEditor});
    }

    // With From 10 and To 5 no channel lies in the range. Ok changes no byte but still asks for
    // one refresh.
    void RangeBackwardsChangesNothing()
    {
        const auto before = gAll.Image;
        Range(10, 12);
        Find<QSpinBox>("cxTo")->setValue(5);
        Ok();
        QVERIFY(gAll.Image == before);
        QCOMPARE(Views->Kinds, QList<TRefresh>{TRefresh::TableAndEditor});
    }
};

QTEST_MAIN(TestBatchEdit)
#include "tst_BatchEditor.moc"
