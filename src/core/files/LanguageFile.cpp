// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/files/LanguageFile.h"

#include "core/files/Locations.h"
#include "core/files/Profile.h"
#include "core/files/SettingsFile.h"

// For "English" this gives the data folder followed by "English.Ini"; an empty result means there
// is no file, and the caller keeps the built-in texts.
std::string LanguageFilePath(const TAppState& all, const std::string& languageName)
{
    // The name comes from the settings file; a name that would reach into another folder names no file.
    if (languageName.empty() || languageName.find('/') != std::string::npos)
        return "";
    return DataFolder(all) + languageName + ".Ini";
}

// Each row pairs a language-file key with the field it fills; the pointers point into language and
// are valid only while it lives. A message field that has no row here is never read from a file
// and keeps its English default. CSV report keys carry a "Csv" prefix before the TCsvTexts field
// name.
std::vector<std::pair<const char*, std::string*>> MessageTextFields(TMessageTexts& language)
{
    return {{"Confirmation", &language.Confirmation},
            {"Completed", &language.Completed},
            {"Error", &language.Error},
            {"OutRange", &language.OutRange},
            {"ErrRange", &language.ErrRange},
            {"Channel", &language.Channel},
            {"Info", &language.Info},
            {"Caution", &language.Caution},
            {"SaveProgram", &language.SaveProgram},
            {"FileExists", &language.FileExists},
            {"All", &language.All},
            {"Close", &language.Close},
            {"Open", &language.Open},
            {"ComError", &language.ComError},
            {"ModError", &language.ModError},
            {"PwdError", &language.PwdError},
            {"ModelType", &language.ModelType},
            {"Frequency", &language.Frequency},
            {"ReadOk", &language.ReadOk},
            {"WriteOk", &language.WriteOk},
            {"PortError", &language.PortError},
            {"ClearData", &language.ClearData},
            {"Modforce", &language.Modforce},
            {"VerifyOk", &language.VerifyOk},
            {"VerifyFailed", &language.VerifyFailed},
            {"VerifyNoAnswer", &language.VerifyNoAnswer},
            {"NoWakeAnswer", &language.NoWakeAnswer},
            {"NoHandshakeAnswer", &language.NoHandshakeAnswer},
            {"NoIdentAnswer", &language.NoIdentAnswer},
            {"WrongIdent", &language.WrongIdent},
            {"WrongReply", &language.WrongReply},
            {"SilentAtBlock", &language.SilentAtBlock},
            {"PortLost", &language.PortLost},
            {"BackupSaved", &language.BackupSaved},
            {"BackupFailed", &language.BackupFailed},
            {"PreviewChanges", &language.PreviewChanges},
            {"PreviewSame", &language.PreviewSame},
            {"PreviewNoBackup", &language.PreviewNoBackup},
            {"FileShort", &language.FileShort},
            {"FileLong", &language.FileLong},
            {"FileTooShort", &language.FileTooShort},
            {"BadSettings", &language.BadSettings},
            {"BadLanguage", &language.BadLanguage},
            {"Undo", &language.Undo},
            {"Redo", &language.Redo},
            {"Untitled", &language.Untitled},
            {"EditStep", &language.EditStep},
            {"ReadStep", &language.ReadStep},
            {"BatchStep", &language.BatchStep},
            {"ModelStep", &language.ModelStep},
            {"ImportStep", &language.ImportStep},
            {"BatchQuestion", &language.BatchQuestion},
            {"PowerTestQuestion", &language.PowerTestQuestion},
            {"BandRefused", &language.BandRefused},
            {"NotAFrequency", &language.NotAFrequency},
            {"FreqSnapped", &language.FreqSnapped},
            {"OffsetStored", &language.OffsetStored},
            {"NotAnOffset", &language.NotAnOffset},
            {"FmStored", &language.FmStored},
            {"NotAnFmFrequency", &language.NotAnFmFrequency},
            {"ToneStored", &language.ToneStored},
            {"CtcssAllowed", &language.CtcssAllowed},
            {"DcsAllowed", &language.DcsAllowed},
            {"ToneNotListed", &language.ToneNotListed},
            {"NameStored", &language.NameStored},
            {"TxStays", &language.TxStays},
            {"BatchBeginMoved", &language.BatchBeginMoved},
            {"BatchRxStopped", &language.BatchRxStopped},
            {"BatchTxAtEdge", &language.BatchTxAtEdge},
            {"WritePartial", &language.WritePartial},
            {"EmptyHint", &language.EmptyHint},
            {"PortAbsent", &language.PortAbsent},
            {"PortColumn", &language.PortColumn},
            {"DeviceColumn", &language.DeviceColumn},
            {"DescriptionColumn", &language.DescriptionColumn},
            {"StableNameColumn", &language.StableNameColumn},
            {"PortNotKept", &language.PortNotKept},
            {"PortPermission", &language.PortPermission},
            {"PortBusy", &language.PortBusy},
            {"RecentMissing", &language.RecentMissing},
            {"DataFiles", &language.DataFiles},
            {"CsvFiles", &language.CsvFiles},
            {"RecoveryOffer", &language.RecoveryOffer},
            {"RecoveryRestored", &language.RecoveryRestored},
            {"RecoverySize", &language.RecoverySize},
            {"RecoveryBad", &language.RecoveryBad},
            {"RecoveryStuck", &language.RecoveryStuck},
            {"RecoveryFailed", &language.RecoveryFailed},
            {"RecoveryElsewhere", &language.RecoveryElsewhere},
            {"RecoveryWaiting", &language.RecoveryWaiting},
            {"CsvNulByte", &language.Csv.NulByte},
            {"CsvQuoteOpen", &language.Csv.QuoteOpen},
            {"CsvNoColumn", &language.Csv.NoColumn},
            {"CsvNoRows", &language.Csv.NoRows},
            {"CsvNotCtcss", &language.Csv.NotCtcss},
            {"CsvNotDcs", &language.Csv.NotDcs},
            {"CsvNotPolarity", &language.Csv.NotPolarity},
            {"CsvNotCrossMode", &language.Csv.NotCrossMode},
            {"CsvNotToneMode", &language.Csv.NotToneMode},
            {"CsvNotANumber", &language.Csv.NotANumber},
            {"CsvOutsideBands", &language.Csv.OutsideBands},
            {"CsvNotDuplex", &language.Csv.NotDuplex},
            {"CsvNotMode", &language.Csv.NotMode},
            {"CsvNoChannelAfter", &language.Csv.NoChannelAfter},
            {"CsvNotAChannel", &language.Csv.NotAChannel},
            {"CsvPowerAsHigh", &language.Csv.PowerAsHigh},
            {"CsvPriorityScan", &language.Csv.PriorityScan},
            {"CsvSkipAsScanned", &language.Csv.SkipAsScanned},
            {"CsvRxRounded", &language.Csv.RxRounded},
            {"CsvTxRounded", &language.Csv.TxRounded},
            {"CsvNameShortened", &language.Csv.NameShortened},
            {"CsvNameStoredAs", &language.Csv.NameStoredAs},
            {"CsvFieldsIgnored", &language.Csv.FieldsIgnored},
            {"CsvReplaces", &language.Csv.Replaces},
            {"CsvSummary", &language.Csv.Summary},
            {"CsvSkippedLine", &language.Csv.SkippedLine},
            {"CsvChangedLine", &language.Csv.ChangedLine}};
}

std::string LoadMessageTexts(TMessageTexts& language, const TAppState& all, const std::string& languageName)
{
    // Resetting first means a key the new file lacks gets the built-in English text, not a text
    // left over from the previous language.
    language = TMessageTexts();
    TProfile profile;
    const std::string path = LanguageFilePath(all, languageName);
    std::string problem;
    // With no usable name the returned problem is empty and the English texts stand; when Load
    // fails, its reason is returned and the texts also stay English.
    if (path.empty() || !profile.Load(path, problem))
        return problem;
    // Every key is read from the [Language] section with the field's current English value as the
    // fallback, so a missing key leaves that message in English.
    for (auto& [key, text] : MessageTextFields(language))
        *text = profile.ReadString("Language", key, *text);
    // The texts are filled in even when Load has left something in problem, and the caller
    // receives that text as is.
    return problem;
}

// Both lists are appended to, not cleared, and are parallel by position: the file name at index i
// has the display name at index i. Nothing checks that the two lists have the same length.
void ReadLanguageLists(const TAppState& all, std::vector<std::string>& displayNames,
                       std::vector<std::string>& fileNames)
{
    TProfile profile;
    // The result of Load is not checked, so a missing or unreadable settings file falls back to
    // the two-language default lists.
    profile.Load(SettingsReadPath(all));
    for (const std::string& name : SplitList(profile.ReadString("SysInfo", "Language", "English|Chinese")))
        fileNames.push_back(name);
    // The display names are read under the key of the current language name, so the choices are
    // listed in the language that is active now.
    for (const std::string& name : SplitList(profile.ReadString("SysInfo", all.LanguageName, "English|Chinese")))
        displayNames.push_back(name);
}
