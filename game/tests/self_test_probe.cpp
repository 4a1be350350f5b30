// A Windows program that runs the self-test on a board whose reveal of a
// flagged cell places the mines anyway, so the "flag blocks reveal" check
// fails: the end-to-end test expects that name on standard error and status 2.
#include <memory>

#include "flag_ignoring_board.h"
#include "orvo/game/self_test.h"

int main() { orvo::run_self_test(std::make_shared<orvo::test::flag_ignoring_board>()); }
