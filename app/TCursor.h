#pragma once

// The mouse cursor of long operations. Each call replaces the cursor in
// force; none stacks, so a failure that skips the reset leaks nothing.
class TCursor
{
public:
    static void Ampulheta();
    static void Padrao();
    static bool EmAmpulheta();
};
