#pragma once

namespace ovf
{

/** A modulation source that its owner advances one sample at a time. The two
    empty hooks are there for sources that need to act around the ticks. */
class Modulator
{
public:
    virtual ~Modulator();

    virtual void reset() {}
    virtual void tick() = 0;
    virtual void update() {}
};

} // namespace ovf
