// SPDX-License-Identifier: GPL-3.0-or-later
// The FM window: the 25 memories in the grid, the current frequency, the step and the receiver inhibit.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QtTest>
#include <memory>

#include "core/files/StartUp.h"
#include "core/model/Derivations.h"
#include "core/model/Encodings.h"
#include "core/model/FmCodec.h"
#include "gui/kit/Grid.h"
#include "gui/settings/FmRadioWindow.h"
#include "helpers/TestSupport.h"

namespace
{
// Marks a channel with no stored frequency, so it cannot be confused with any stored 16-bit value.
constexpr int kEmpty = -1;

// A reference into the image's settings area, so tests can set an item before the window opens and
// read it back after an edit.
uint8_t& Item(int k)
{
    return gAll.Image[kSettingsBase + k];
}

// The stored 16-bit value of an FM channel, or kEmpty when its empty bit is set.
int StoredFm(int channel)
{
    // Channel 32 is never looked up in the empty map, so its stored value is always read. The
    // tests use it for the current frequency shown in the cxRx box.
    if (channel != 32 && GetMapBit(gAll, kFmEmptyMap, channel))
        return kEmpty;
    // Two little-endian bytes per channel, with channel 1 at offset 0x1050. For example, channel 3
    // is read at offset 0x1054.
    return ReadLe16(&gAll.Image[0x1050 + 2 * (channel - 1)]);
}

// Switches to the second tab, which holds the grid and the FM controls, so that presses and typing
// reach visible widgets.
std::unique_ptr<TFmRadioWindow> OpenWindow()
{
    auto window = std::make_unique<TFmRadioWindow>();
    window->show();
    window->findChild<QTabWidget*>()->setCurrentIndex(1);
    return window;
}

TGrid* GridOf(const TFmRadioWindow& window)
{
    return window.findChild<TGrid*>("gvData");
}

// Clicks the centre of a cell; CellRect is in grid coordinates, so the point is mapped into the
// viewport that receives the mouse events.
void PressCell(TGrid* grid, int col, int row)
{
    const QPoint centre = grid->viewport()->mapFrom(grid, grid->CellRect(col, row).center());
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centre);
}

// Types into the frequency cell as a user does: a press opens the editor with the text selected.
void TypeIntoCell(TGrid* grid, int col, int row, const QString& text)
{
    // The press opens the editor with its text selected, so one Backspace clears it before typing,
    // and an empty string leaves the cell empty.
    PressCell(grid, col, row);
    auto* editor = grid->findChild<QLineEdit*>();
    QVERIFY(editor && grid->IsEditing());
    QTest::keyClick(editor, Qt::Key_Backspace);
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_VERIFY(!grid->IsEditing());
}
} // namespace

class TestFmFun : public QObject
{
    Q_OBJECT
  private slots:
    // The temporary folder and language files are set up once for the whole run, while init below
    // resets only the data set before each test.
    void initTestCase() { InitTestState(); }
    void init()
    {
        // A new data set with channel 12 at 90 MHz, marked unmodified, so each test can check that
        // its own edit sets Modified.
        NewDataSet(gAll, gMacList);
        SetFmChannel(gAll, 12, "90");
        gAll.Modified = false;
    }

    void GridOffersChannelsOneTo25()
    {
        auto window = OpenWindow();
        TGrid* grid = GridOf(*window);
        // The grid holds three column pairs (number, frequency) of ten rows, 2 to 11. Channel =
        // 10*pair + row - 1, so pair 1, row 4 is channel 13, and the cells of channels 26 to 30
        // are empty.
        for (int pair = 0; pair < 3; ++pair) {
            const int numberCol = 1 + 2 * pair;
            for (int row = 2; row <= 11; ++row) {
                const int channel = 10 * pair + row - 1;
                const QString number = channel <= 25 ? QString::number(channel) : QString();
                QCOMPARE(grid->Text(numberCol, row), number);
                QVERIFY(grid->ReadOnly(numberCol, row));
                // Frequency cells are editable only up to channel 25; number cells are never
                // editable.
                QCOMPARE(grid->ReadOnly(numberCol + 1, row), channel > 25);
                QCOMPARE(grid->Text(numberCol + 1, row), channel == 12 ? QString("90.00000") : QString());
            }
        }
        // Row 1 carries the headers, which is why channel rows start at 2.
        QCOMPARE(grid->Text(1, 1), QString("No."));
        QCOMPARE(grid->Text(2, 1), QString("Frequency[MHz]"));
    }

    // A press on a number cell edits the frequency beside it; cells of channel 26 onward open nothing.
    void PressOpensEditor_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("editCol");
        // editCol is the frequency column the editor opens in; 0 means that no editor opens.
        QTest::newRow("frequency of channel 1") << 2 << 2 << 2;
        QTest::newRow("number of channel 13") << 3 << 4 << 4;
        QTest::newRow("number of channel 25") << 5 << 6 << 6;
        // Column 5, row 7 would be channel 26, which does not exist, so the press opens nothing.
        QTest::newRow("empty number below channel 25") << 5 << 7 << 0;
        QTest::newRow("frequency below channel 25") << 6 << 11 << 0;
    }
    void PressOpensEditor()
    {
        QFETCH(int, col);
        QFETCH(int, row);
        QFETCH(int, editCol);
        auto window = OpenWindow();
        TGrid* grid = GridOf(*window);
        PressCell(grid, col, row);
        QCOMPARE(grid->IsEditing(), editCol != 0);
        if (editCol)
            QCOMPARE(grid->Col(), editCol);
    }

    void StoresTypedFrequency_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("note");
        // Stored values count 25 kHz steps: 88.00 MHz gives 3520, 107.00 gives 4280 and 99.5 gives
        // 3980.
        const QString band = QStringLiteral(" (FM 88.00000 to 107.00000 MHz, step 25 kHz)");
        // Column 2, row 4 is channel 3. 88.01 is only 10 kHz above 88.00, so it snaps down to
        // 88.00000 and a note is recorded.
        QTest::newRow("88.01 on the 25 kHz grid")
            << 2 << 4 << "88.01"
            << "88.00000" << 3 << 3520 << QStringLiteral("88.01000 stored as 88.00000") + band;
        // Column 4, row 2 is channel 11. 120 is above the 107 MHz upper limit, so 4280 is stored.
        QTest::newRow("120 cut to FmMaxLimit")
            << 4 << 2 << "120"
            << "107.00000" << 11 << 4280 << QStringLiteral("120.00000 stored as 107.00000") + band;
        // Column 6, row 6 is channel 25, the last one. 70 is raised to 88 MHz.
        QTest::newRow("70 raised to the lower limit")
            << 6 << 6 << "70"
            << "88.00000" << 25 << 3520 << QStringLiteral("70.00000 stored as 88.00000") + band;
        // A comma is accepted as the decimal point; the value needs no change, so no note is
        // recorded.
        QTest::newRow("comma typed as point") << 2 << 2 << "99,5"
                                              << "99.50000" << 1 << 3980 << "";
        // Channel 12 held 90 MHz from init; an empty text sets its empty bit instead of storing a
        // value.
        QTest::newRow("channel 12 cleared") << 4 << 3 << ""
                                            << "" << 12 << kEmpty << "";
    }
    // A frequency stored otherwise than typed says so in the status bar, with the band it is kept in.
    void StoresTypedFrequency()
    {
        QFETCH(int, col);
        QFETCH(int, row);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(int, channel);
        QFETCH(int, stored);
        QFETCH(QString, note);
        auto window = OpenWindow();
        // Notes from earlier tests are cleared, so only this edit's note is compared.
        StandInNotes().clear();
        TypeIntoCell(GridOf(*window), col, row, typed);
        QCOMPARE(GridOf(*window)->Text(col, row), shown);
        QCOMPARE(StoredFm(channel), stored);
        QVERIFY(gAll.Modified);
        QCOMPARE(StandInNotes(), note.isEmpty() ? QStringList() : QStringList{note});

        // A second window reads the stored image again, which proves that the shown value came
        // from storage and not only from the editor.
        window = OpenWindow();
        QCOMPARE(GridOf(*window)->Text(col, row), shown);
    }

    // A bare point parses as no number: a message box explains the allowed range, and the cell and
    // channel 2 stay empty.
    void RefusesTextThatIsNoNumber()
    {
        TMessageRecorder recorder;
        auto window = OpenWindow();
        TypeIntoCell(GridOf(*window), 2, 3, ".");
        QCOMPARE(recorder.Shown.size(), 1);
        QCOMPARE(recorder.Shown[0].Text,
                 QStringLiteral("\".\" is not a frequency. Type it in MHz with a point, from 88.00000 to 107.00000."));
        QCOMPARE(GridOf(*window)->Text(2, 3), QString());
        QCOMPARE(StoredFm(2), kEmpty);
    }

    void StoresCurrentFrequency_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("enter");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("stored");
        QTest::newRow("93.3") << "93.3" << true << "93.30000" << 3732;
        QTest::newRow("120 cut to FmMaxLimit") << "120" << true << "107.00000" << 4280;
        // An empty box stores nothing and shows the lower band limit.
        QTest::newRow("cleared") << "" << true << "88.00000" << 3600;
        QTest::newRow("typed, then another command") << "101" << false << "101.00000" << 4040;
    }
    void StoresCurrentFrequency()
    {
        QFETCH(QString, typed);
        QFETCH(bool, enter);
        QFETCH(QString, shown);
        QFETCH(int, stored);
        // Channel 32 backs the cxRx box; it gets 90 MHz so that the box starts at 90.00000.
        SetFmChannel(gAll, 32, "90");
        auto window = OpenWindow();
        auto* rx = window->findChild<QLineEdit*>("cxRx");
        QCOMPARE(rx->text(), QString("90.00000"));
        rx->selectAll();
        QTest::keyClick(rx, Qt::Key_Backspace);
        QTest::keyClicks(rx, typed);
        // Without Return, the text is committed when the window deactivates, as happens when the
        // user turns to another command.
        if (enter)
            QTest::keyClick(rx, Qt::Key_Return);
        else
            window->FormDeactivate();
        QCOMPARE(rx->text(), shown);
        QCOMPARE(StoredFm(32), stored);
        QVERIFY(gAll.Modified);
    }

    void StoresStepAndInhibit_data()
    {
        QTest::addColumn<int>("item9");
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("expected9");
        QTest::addColumn<int>("expected5");
        QTest::newRow("step code 0 shows 50, inhibit checked") << 0x06 << "50"
                                                               << "cxFmDw" << 1 << 0x16 << 0xB6;
        QTest::newRow("step 200 to 100") << 0x36 << "200"
                                         << "cxStep" << 1 << 0x26 << 0xF6;
    }
    void StoresStepAndInhibit()
    {
        QFETCH(int, item9);
        QFETCH(QString, step);
        QFETCH(QString, control);
        QFETCH(int, value);
        QFETCH(int, expected9);
        QFETCH(int, expected5);
        // Item 9 holds the step code and item 5 the inhibit setting. The rows compare whole bytes,
        // so any bits the edit must keep are checked as well.
        Item(9) = static_cast<uint8_t>(item9);
        Item(5) = 0xF6;
        auto window = OpenWindow();
        QCOMPARE(window->findChild<QComboBox*>("cxStep")->currentText(), step);
        // The inhibit box starts unticked for both of the seeded values.
        QVERIFY(!window->findChild<QCheckBox*>("cxFmDw")->isChecked());
        QCOMPARE(window->findChild<QLineEdit*>("cxFM_Min")->text(), QString("76.000"));
        QCOMPARE(window->findChild<QLineEdit*>("cxFM_Max")->text(), QString("107.000"));
        // Opening the window and filling its controls must not mark the data set modified.
        QVERIFY(!gAll.Modified);
        // The control named in the row is either the step list, set by its index, or the inhibit
        // box, set by its tick.
        if (auto* list = window->findChild<QComboBox*>(control))
            list->setCurrentIndex(value);
        else
            window->findChild<QCheckBox*>(control)->setChecked(value != 0);
        QCOMPARE(int(Item(9)), expected9);
        QCOMPARE(int(Item(5)), expected5);
        QVERIFY(gAll.Modified);
    }
};

QTEST_MAIN(TestFmFun)
#include "tst_FmRadioWindow.moc"
