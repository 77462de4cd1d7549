#pragma once
// The main of the test executables that paint through OpenGL: on a real X server (Xvfb in the
// test run) they use it, else they run offscreen and skip what needs a context.

namespace TqnTest {

// Makes the application object (settings in a folder of this process, organisation
// "TracelonTests", the executable's name as the application's), warms up the OpenGL stack with
// leak checking paused, and runs every test; answers the tests' exit code.
int runOpenGlTests(int argc, char** argv);

} // namespace TqnTest
