#pragma once

#include "presets/preset.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace numerelle::presets {

// A file of the store that could not be read. Unless it was written by a
// later version, it has been moved out of the way into the folder of
// unreadable files, under a name that nothing else takes.
struct PresetFileProblem
{
    QString path;   // where it was
    QString reason;
    QString keptAs; // where it is now; empty when left in place
    QString name;   // the preset's, for a file of the store
    QString message() const;
};

// The presets of one user: one JSON file per preset, named after it, in the
// "presets" folder of the configuration folder, so that a preset is shared
// by copying its file. Every write goes to a temporary file that replaces the
// old one only once all of it is on disk; a failed one leaves the old file as
// it was. Failures raise UserError, naming the preset or file and the reason.
class PresetStore
{
public:
    // The store under `configDirectory`.
    explicit PresetStore(QString configDirectory);
    // The store under QStandardPaths::AppConfigLocation.
    static PresetStore standard();

    QString presetDirectory() const;
    QString filePath(const QString &name) const;

    // The names of the presets, in the order a user looks for them; the
    // files that cannot be read are set aside and told in `problems`.
    QStringList names(std::vector<PresetFileProblem> *problems = nullptr) const;
    bool contains(const QString &name) const;
    // An unreadable file is set aside, and the error says so.
    Preset load(const QString &name) const;
    void save(const QString &name, const Preset &preset) const;
    // Forgets the default too when it was this one.
    void remove(const QString &name) const;

    // The preset whose layout the window takes at start; empty when none was
    // chosen. A store file that cannot be read counts as none and is set aside.
    QString defaultName(std::vector<PresetFileProblem> *problems = nullptr) const;
    void setDefaultName(const QString &name) const; // empty: none

    // A trimmed name a file can be named after; refused ones raise UserError.
    static QString checkedName(const QString &name);

    // One preset file anywhere, to give to a colleague or take from one.
    static Preset readFile(const QString &path);
    static void writeFile(const QString &path, const Preset &preset);

private:
    QString settingsPath() const;
    PresetFileProblem setAside(const QString &path, const QString &reason, const QString &name = QString()) const;

    QString m_directory;
};

} // namespace numerelle::presets
