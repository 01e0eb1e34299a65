// The assertion record and the process-wide assertion settings. A failed
// assertion is described by a CAssert (message, place, watched variables)
// and handed to the assert handler, by default the assertion dialog, which
// lets the developer inspect and change the watched values and mail a bug
// report. Nothing in the engine raises one yet; the ban flag is what is used
// (the developer task's "BanAsserts").
#ifndef VELK_UTILS_ASSERT_ASSERT_H
#define VELK_UTILS_ASSERT_ASSERT_H

#include <list>
#include <string>
#include <utility>
#include <vector>

#include "velk/utils/mail/mail.h"

namespace velk {

class CVarRefBase;
class CAssertWindow;

// One watched variable as the dialog lists it.
struct CAssertVariable
{
    std::string typeName;
    std::string name;
    bool readOnly = false;
    CVarRefBase* variable = nullptr;  // not owned; outlives the record
};

class CAssert
{
public:
    CAssert(std::string message, std::string file, int line)
        : message(std::move(message)), file(std::move(file)), line(line)
    {
    }

    // Adds a variable in display order, named and typed as the reference
    // says. The reference is not owned and must outlive the record.
    void Watch(CVarRefBase* variable);

    // True when the ban flag is set or (file, line) is on the ignore list.
    bool IsIgnored() const;
    // Puts (file, line) on the ignore list.
    void IgnoreThis() const;

    std::string message;
    std::string file;
    int line;
    std::vector<CAssertVariable> variables;
};

typedef void (*AssertHandler)(CAssert& record);

// Shows the assertion dialog for the record unless it IsIgnored; blocks
// until the developer answers (at once where no one can, see CDialog).
void AssertDialogHandler(CAssert& record);

// The process-wide assertion state, made on first use and alive until exit.
// The mail fields are settings with working defaults; the developer task
// makes them console variables.
struct CAssertSettings
{
    AssertHandler handler = &AssertDialogHandler;
    bool banned = false;
    std::list<std::pair<std::string, int>> ignored;  // (file, line)
    std::string descriptionPrompt =
        "Write a little description on what happened and then press the mail button";
    std::string mailSubject = "BUGBUG: Cassert test program";
    std::string mailBodyHeader;
    std::string recipientAddress = "bugs@localhost";
    std::string senderAddress = "velk@localhost";
    CMailSettings mail;                    // server "" (the recipient's domain), port 25
    CAssertWindow* currentWindow = nullptr;  // the dialog being shown, not owned
};

CAssertSettings& GetAssertSettings();
// Everything back to its defaults (for tests).
void ResetAssertSettings();

}  // namespace velk

#endif
