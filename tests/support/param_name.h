// The name of a parameterized test's case, taken from the case's own name
// field: INSTANTIATE_TEST_SUITE_P(..., ::testing::ValuesIn(kCases),
// velk::testing::ParamName()).
#ifndef VELK_TESTS_SUPPORT_PARAM_NAME_H
#define VELK_TESTS_SUPPORT_PARAM_NAME_H

#include <string>

#include <gtest/gtest.h>

namespace velk::testing {

struct ParamName
{
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const
    {
        return std::string(info.param.name);
    }
};

}  // namespace velk::testing

#endif
