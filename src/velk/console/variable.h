// The values of console argument lists: a text or a number, each readable as
// the other through the standard stream conversions (six significant digits
// when a number is written).
#ifndef VELK_CONSOLE_VARIABLE_H
#define VELK_CONSOLE_VARIABLE_H

#include <string>
#include <utility>

namespace velk {

// The base reads as "" and 0 and ignores writes.
class CVariable
{
public:
    virtual ~CVariable() = default;

    virtual std::string GetString() const { return ""; }
    virtual double GetNumber() const { return 0.0; }
    virtual void SetString(const std::string&) {}
    virtual void SetNumber(double) {}
    // 0 for the base, kTypeString or kTypeNumber for the values below.
    virtual int GetType() const { return 0; }
    virtual bool IsType(int type) const { return type == GetType(); }

    static constexpr int kTypeString = 1;
    static constexpr int kTypeNumber = 2;
};

class CVariableString : public CVariable
{
public:
    explicit CVariableString(std::string text = "") : mText(std::move(text)) {}

    std::string GetString() const override { return mText; }
    // The text read as a decimal number; 0 when it does not start with one.
    double GetNumber() const override;
    void SetString(const std::string& text) override { mText = text; }
    void SetNumber(double number) override;
    int GetType() const override { return kTypeString; }

private:
    std::string mText;
};

class CVariableNumber : public CVariable
{
public:
    explicit CVariableNumber(double number = 0.0) : mNumber(number) {}

    std::string GetString() const override;
    double GetNumber() const override { return mNumber; }
    // Text that does not start with a number leaves the number unchanged.
    void SetString(const std::string& text) override;
    void SetNumber(double number) override { mNumber = number; }
    int GetType() const override { return kTypeNumber; }

private:
    double mNumber;
};

}  // namespace velk

#endif
