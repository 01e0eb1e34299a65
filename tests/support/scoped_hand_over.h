// Hands a maker (or any hook) over for one scope and puts the previous one
// back: for the foundation's Set...Maker functions, which take the new hook
// and return the old one.
//
//     ScopedHandOver<DialogBackendMaker> dialogs(&SetDialogBackendMaker, nullptr);
#ifndef VELK_TESTS_SUPPORT_SCOPED_HAND_OVER_H
#define VELK_TESTS_SUPPORT_SCOPED_HAND_OVER_H

namespace velk::testing {

template <class Hook>
class ScopedHandOver
{
public:
    typedef Hook (*Setter)(Hook);

    ScopedHandOver(Setter setter, Hook hook) : mSetter(setter), mPrevious(setter(hook)) {}
    ~ScopedHandOver() { mSetter(mPrevious); }
    ScopedHandOver(const ScopedHandOver&) = delete;
    ScopedHandOver& operator=(const ScopedHandOver&) = delete;

    Hook Previous() const { return mPrevious; }

private:
    Setter mSetter;
    Hook mPrevious;
};

}  // namespace velk::testing

#endif
