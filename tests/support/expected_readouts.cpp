/*
 * Computes the pose's tip once and formats both coordinates with the same system decimal
 * separator, read at each call.
 */
#include "tests/support/expected_readouts.h"

#include "window/text/decimal_separator.h"
#include "window/text/readout_text.h"

ExpectedReadouts expectedReadouts(arm::JointAngles angles)
{
    const arm::TipReadout tip = arm::computeTipReadout(angles);
    const QString separator = systemDecimalSeparator();
    return {formatReadout(tip.X, separator), formatReadout(tip.Z, separator)};
}
