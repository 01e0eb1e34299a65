// CDialog: a small modal dialog described as data (a title, a size and a
// list of labels, edit boxes and buttons with ids), and the door through
// which it is shown. An IDialogBackend shows it and hands every button press
// to an IDialogHandler until the handler closes the dialog.
//
//     CDialog dialog("CAssertError", "CAssert error", 350, 240);
//     dialog.AddControl(CDialogControl::button, 101, {10, 180, 75, 20}, "Continue");
//     CreateDialogBackend()->Run(dialog, handler);
//
// The foundation has the headless backend (CHeadlessDialog), which logs the
// dialog and presses the default button without waiting. A backend that
// lets a person answer belongs to the platform, which hands the maker of its
// choice over with SetDialogBackendMaker where the program is put together.
#ifndef VELK_UTILS_DIALOG_DIALOG_H
#define VELK_UTILS_DIALOG_DIALOG_H

#include <memory>
#include <string>
#include <vector>

#include "velk/utils/rect/rect.h"

namespace velk {

struct CDialogControl
{
    enum EKind
    {
        label,          // text shown, not edited
        edit,           // a one-line edit box
        multilineEdit,  // a box for free text
        button          // pressing it sends its id to the handler
    };

    EKind kind = label;
    int id = -1;  // -1: no id (the control is reached by its index)
    CRect<int> rect;
    std::string text;
};

class CDialog
{
public:
    CDialog(std::string className, std::string title, int width, int height);

    // Appends a control and returns its index (its handle).
    int AddControl(CDialogControl::EKind kind, int id, const CRect<int>& rect,
                   const std::string& text);

    const std::string& GetClassName() const { return mClassName; }
    const std::string& GetTitle() const { return mTitle; }
    int GetWidth() const { return mWidth; }
    int GetHeight() const { return mHeight; }
    const std::vector<CDialogControl>& GetControls() const { return mControls; }

    // The index of the first control with that id, -1 when none.
    int FindById(int id) const;
    // Text of the control at an index; "" and no effect for a bad index.
    std::string GetText(int index) const;
    void SetText(int index, const std::string& text);

    // The button a backend presses when no one can answer.
    void SetDefaultButton(int id) { mDefaultButton = id; }
    int GetDefaultButton() const { return mDefaultButton; }

    // Ends Run; the handler calls it from OnCommand.
    void Close() { mClosed = true; }
    bool IsClosed() const { return mClosed; }

private:
    std::string mClassName;
    std::string mTitle;
    int mWidth;
    int mHeight;
    std::vector<CDialogControl> mControls;
    int mDefaultButton = -1;
    bool mClosed = false;
};

class IDialogHandler
{
public:
    virtual ~IDialogHandler() = default;
    // A button with that id was pressed.
    virtual void OnCommand(CDialog& dialog, int id) = 0;
};

class IDialogBackend
{
public:
    virtual ~IDialogBackend() = default;
    // Shows the dialog and blocks until it is closed (a backend that cannot
    // wait for an answer returns after pressing the default button).
    virtual void Run(CDialog& dialog, IDialogHandler& handler) = 0;
};

// Makes the backend that shows a dialog now; never null.
typedef std::unique_ptr<IDialogBackend> (*DialogBackendMaker)();

// Hands over the maker of dialog backends (null: the headless one again)
// and returns the previous maker. Safe at any time.
DialogBackendMaker SetDialogBackendMaker(DialogBackendMaker maker);
// A backend from the handed-over maker, else (also when it makes none) a
// CHeadlessDialog.
std::unique_ptr<IDialogBackend> CreateDialogBackend();

}  // namespace velk

#endif
