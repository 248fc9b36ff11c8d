// SPDX-License-Identifier: GPL-3.0-or-later
// The Model Information dialog with the built-in model and a new image.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "core/files/StartUp.h"
#include "gui/main/ModelWindow.h"
#include "helpers/TestSupport.h"

namespace
{

// Collects the low and high edge texts of every row in order (low then high for row 0, then row 1,
// and so on), so a single comparison checks all the band edges at once.
QStringList EdgeTexts(const TModelWindow& dialog)
{
    QStringList texts;
    for (const auto& row : dialog.Rows)
        texts << row.cxFreqL->text() << row.cxFreqH->text();
    return texts;
}

// Selecting all first makes the typed text replace the box's content instead of adding to it, and
// Return commits the value, which is when the dialog clamps and reformats it.
void Type(QLineEdit* edit, const QString& text)
{
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

} // namespace

class TestModel : public QObject
{
    Q_OBJECT

  private slots:
    // Each test starts from a fresh global state, so edits and OK clicks in one test do not leak
    // into the next.
    void init() { InitTestState(); }

    void showsTheImageBands()
    {
        TModelWindow dialog;
        dialog.show();
        // The dialog opens on the built-in model with a new image, which is the state
        // InitTestState prepares.
        QCOMPARE(dialog.cxModel->currentText(), QStringLiteral("QB-H52"));
        QCOMPARE(EdgeTexts(dialog), (QStringList{"400.00000", "480.00000", "136.00000", "174.00000", "245.00000",
                                                 "246.00000", "350.00000", "400.00000"}));
        // Only the first two bands are ticked in the new image; an unticked band's edge boxes are
        // disabled but still show their edges.
        const std::array<bool, 4> used = {true, true, false, false};
        for (int band = 0; band < 4; ++band) {
            const auto& row = dialog.Rows[band];
            QCOMPARE(row.lFreq->text(), QStringLiteral("Freq. Range%1").arg(band + 1));
            QCOMPARE(row.cxUse->isChecked(), used[band]);
            QCOMPARE(row.cxFreqL->isEnabled(), used[band]);
            QVERIFY(row.cxUse->isVisible());
            QVERIFY(!row.cxSel->isVisible());
        }
        // The tooltips of band 2 show its limits (134 to 176), which are wider than its edges (136
        // to 174).
        QCOMPARE(dialog.Rows[1].cxFreqL->toolTip(), QStringLiteral("134.00000"));
        QCOMPARE(dialog.Rows[1].cxFreqH->toolTip(), QStringLiteral("176.00000"));
        // OkResult stays false until OK is clicked and accepted.
        QVERIFY(!dialog.OkResult);
    }

    // Each row types one edge and checks both edges afterwards. A typed low edge is kept between
    // the band's lower limit and its own high edge, a high edge between its low edge and the upper
    // limit, and 0 means "take the limit".
    void edgesFollowTheLimits_data()
    {
        QTest::addColumn<int>("band");
        QTest::addColumn<bool>("low");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("lowAfter");
        QTest::addColumn<QString>("highAfter");
        QTest::newRow("low above high edge") << 0 << true << "500"
                                             << "480.00000"
                                             << "480.00000";
        QTest::newRow("low below limit") << 0 << true << "300"
                                         << "400.00000"
                                         << "480.00000";
        QTest::newRow("low 0 takes limit") << 1 << true << "0"
                                           << "134.00000"
                                           << "174.00000";
        // The edges move in 2.5 kHz steps: 145.0013 lies past the midpoint 145.00125, so it rounds
        // up to 145.00250, while 145.0012 in the next row rounds down to 145.00000.
        QTest::newRow("low rounds up") << 1 << true << "145.0013"
                                       << "145.00250"
                                       << "174.00000";
        QTest::newRow("low rounds down") << 1 << true << "145.0012"
                                         << "145.00000"
                                         << "174.00000";
        QTest::newRow("high 0 takes limit") << 1 << false << "0"
                                            << "136.00000"
                                            << "176.00000";
        QTest::newRow("high inside limits") << 0 << false << "410"
                                            << "400.00000"
                                            << "410.00000";
        // 135 is below band 2's low edge of 136, so the high edge is raised to 136 and the band is
        // left zero wide.
        QTest::newRow("high under low edge") << 1 << false << "135"
                                             << "136.00000"
                                             << "136.00000";
        QTest::newRow("high above limit") << 0 << false << "600"
                                          << "400.00000"
                                          << "520.00000";
    }

    void edgesFollowTheLimits()
    {
        QFETCH(int, band);
        QFETCH(bool, low);
        QFETCH(QString, typed);
        QFETCH(QString, lowAfter);
        QFETCH(QString, highAfter);
        TModelWindow dialog;
        dialog.show();
        const auto& row = dialog.Rows[band];
        Type(low ? row.cxFreqL : row.cxFreqH, typed);
        QCOMPARE(row.cxFreqL->text(), lowAfter);
        QCOMPARE(row.cxFreqH->text(), highAfter);
    }

    void clearingAUseBoxRestoresTheDefaults()
    {
        TModelWindow dialog;
        dialog.show();
        const auto& row = dialog.Rows[0];
        Type(row.cxFreqL, QStringLiteral("420"));
        QCOMPARE(row.cxFreqL->text(), QStringLiteral("420.00000"));
        // Clearing the tick throws away the typed 420 and puts back the default edges, not the
        // last typed ones.
        row.cxUse->setChecked(false);
        QCOMPARE(row.cxFreqL->text(), QStringLiteral("400.00000"));
        QCOMPARE(row.cxFreqH->text(), QStringLiteral("480.00000"));
        QVERIFY(!row.cxFreqL->isEnabled());
        QVERIFY(!row.cxFreqH->isEnabled());
    }

    void okWithOnlyAnUnsupportedBandIsRefused()
    {
        TMessageRecorder recorder;
        TModelWindow dialog;
        dialog.show();
        // A copy of the global state taken before any clicks, used to prove that the refused OK
        // wrote nothing.
        const TAppState before = gAll;
        dialog.Rows[0].cxUse->setChecked(false);
        dialog.Rows[1].cxUse->setChecked(false);
        // Band 4 is ticked, but the model does not support it, so no band that the model has
        // remains ticked.
        dialog.Rows[3].cxUse->setChecked(true);
        dialog.btnOk->click();
        QCOMPARE(recorder.Shown.size(), 1);
        QCOMPARE(recorder.Shown[0].Caption, QStringLiteral("Caution"));
        QCOMPARE(recorder.Shown[0].Text, QStringLiteral("Tick at least one frequency range that this model has."));
        QVERIFY(dialog.isVisible());
        QVERIFY(!dialog.OkResult);
        // The band mask and the edges of the unsupported band both stay as they were before the
        // click.
        QCOMPARE(gAll.BandMask, before.BandMask);
        QCOMPARE(gAll.Bands[3].Low, before.Bands[3].Low);
    }

    void okStoresModelAndBands()
    {
        TMessageRecorder recorder;
        TModelWindow dialog;
        dialog.show();
        dialog.Rows[2].cxUse->setChecked(true);
        dialog.Rows[3].cxUse->setChecked(true);
        Type(dialog.Rows[1].cxFreqH, QStringLiteral("170"));
        dialog.btnOk->click();
        QVERIFY(recorder.Shown.isEmpty());
        QVERIFY(dialog.OkResult);
        QVERIFY(!dialog.isVisible());
        // Ticking bands 3 and 4 adds only band 3 to the stored mask, and the edge typed for band 2
        // is stored as 170.0.
        QCOMPARE(gAll.BandMask, uint8_t(0x15)); // band 4 is not supported by the model
        QCOMPARE(gAll.Bands[1].High, 170.0);
        QCOMPARE(gAll.Bands[2].Low, 245.0);
        // The edges of an unsupported band are still written back, even though its mask bit stays
        // clear.
        QCOMPARE(gAll.Bands[3].High, 400.0); // kept although the band is not supported
        QCOMPARE(gAll.ModelId, std::string("LP47"));
    }

    void cancelChangesNothing()
    {
        TModelWindow dialog;
        dialog.show();
        // Cancel must leave the global band mask as it was, even though a tick was cleared in the
        // dialog first.
        const TAppState before = gAll;
        dialog.Rows[0].cxUse->setChecked(false);
        dialog.btnCancel->click();
        QVERIFY(!dialog.OkResult);
        QCOMPARE(gAll.BandMask, before.BandMask);
    }
};

QTEST_MAIN(TestModel)
#include "tst_ModelWindow.moc"
