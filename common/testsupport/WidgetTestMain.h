#pragma once
// The mains of the test executables that need an application object with widgets.

namespace TqnTest {

// Makes the application object offscreen unless a platform is set (settings and data in
// folders of this process, organisation "TracelonTests", the executable's name as the
// application's) and runs every test; answers the tests' exit code.
int runWidgetTests(int argc, char** argv);

// The same for tests that paint through OpenGL: on a real X server (Xvfb in the test run) they
// use it, else they run offscreen and skip what needs a context. The OpenGL stack is warmed up
// with leak checking paused.
int runOpenGlTests(int argc, char** argv);

// For a main that makes an application object with widgets of its own (the field program's, the
// manager's): a widget test that leaves a window, a modal dialog or an override cursor behind
// fails at its end, and one whose modal dialog stays unanswered fails within seconds. Called
// after the application is made and before the tests run.
void installProcessStateGuard();

} // namespace TqnTest
