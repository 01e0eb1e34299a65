// The platform's first step: it hands the foundation the pieces that the
// foundation only knows as interfaces. The program calls it where it is put
// together, before anything reads the global clock, shows an assertion
// dialog or mails a report; a program that never calls it runs on the
// foundation's defaults (a steady clock, the headless dialog, no network).
#ifndef VELK_PLATFORM_PLATFORMSERVICES_H
#define VELK_PLATFORM_PLATFORMSERVICES_H

namespace velk {

// Hands over SDL's tick count (CGlobalTimerImplTimeH) as the maker of the
// global clock's default tick source, the terminal-or-headless choice of
// dialog backend and the debugger break for the assertion dialog, and TCP
// sockets (CTcpSocket) for the mailer. Calling it again changes nothing.
void InstallPlatformServices();

}  // namespace velk

#endif
