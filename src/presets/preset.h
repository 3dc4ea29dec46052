#pragma once

#include "core/advancedbatch.h"
#include "core/error.h"
#include "core/simplebatch.h"
#include "worksheet/worksheetsettings.h"

#include <QByteArray>
#include <QStringList>

namespace numerelle::presets {

// The page of the dialog a preset was saved on; the command line takes it as
// the mode when none is given.
enum class PresetPage { Simple, Advanced, Custom };

struct CustomPresetPart
{
    QStringList rules; // rule texts, as the command line's --custom takes them
    bool avoidDuplicates = true;
    bool shuffle = true;
    bool withSimple = false;
};

// The class a sheet is made for: a number of copies, or one copy for every
// name, and whether a single sheet carries its code.
struct ClassSetup
{
    int copies = 1;
    QStringList names; // when not empty, one copy for each and `copies` is not read
    bool printCode = false;
    int variants() const { return names.isEmpty() ? copies : int(names.size()); }
    bool isSet() const { return variants() > 1 || !names.isEmpty(); }
};

// Everything the question-type dialog and the toolbar hold. A fresh Preset
// holds the defaults of both.
struct Preset
{
    PresetPage page = PresetPage::Simple;
    SimpleBatchSettings simple;
    AdvancedBatchSettings advanced; // its decimal separator is not kept
    CustomPresetPart custom;
    report::WorksheetSettings layout;
    int rowSpacing = report::kRowSpacingLimits.initial; // clicks of wider (> 0) or narrower (< 0)
    ClassSetup classSet;
};

// Version of the file format this program writes. Readers skip keys they do
// not know, so additions keep it; a file of a later version is refused.
constexpr int kPresetFormatVersion = 1;

// A file that is not a preset of ours, or not one this version can read.
class PresetFormatError : public UserError
{
public:
    PresetFormatError(QString reason, bool newer) : UserError(std::move(reason)), m_newer(newer) {}
    // Written by a later version: sound, only not for us.
    bool newer() const { return m_newer; }

private:
    bool m_newer;
};

QByteArray PresetToJson(const Preset &preset);
// Sections and keys that are missing take their defaults; keys of the wrong
// type or out of range raise PresetFormatError with the reason.
Preset PresetFromJson(const QByteArray &json);

} // namespace numerelle::presets
