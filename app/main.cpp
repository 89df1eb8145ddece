// tarvenix: serves the whole site from its site root.
#include <pthread.h>
#include <signal.h>

#include <iostream>
#include <thread>

#include "admin/maintenance/console_run.h"
#include "app/command_line.h"
#include "app/memory_tuning.h"
#include "app/server_settings.h"
#include "app/site_setup.h"
#include "includes/view_flusher.h"
#include "platform/db/file_writer.h"
#include "platform/host/host.h"
#include "platform/host/http_server.h"
#include "platform/settings/installation.h"
#include "runtime/registry.h"

int main(int argc, char** argv) {
  using namespace tarvenix;
  TuneMemoryAllocator();

  // SIGINT and SIGTERM are taken by this thread alone (sigwait below), so
  // they are blocked before any other thread starts and inherits the mask.
  sigset_t stop_signals;
  sigemptyset(&stop_signals);
  sigaddset(&stop_signals, SIGINT);
  sigaddset(&stop_signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);
  signal(SIGPIPE, SIG_IGN);

  InstallationSettings& settings = MutableInstallation();
  try {
    CommandLine command_line = ReadCommandLine(argc, argv, settings);
    if (command_line.help) {
      std::cout << command_line.help_text;
      return 0;
    }
  } catch (const std::exception& e) {
    std::cerr << "tarvenix: " << e.what() << "\n(tarvenix --help lists the options)\n";
    return 2;
  }

  try {
    PrepareSite(settings, std::cout);
    SetMailTransport(MailTransportFrom(settings));
    SiteViewFlusher();  // its setting is checked before anything is served
    Host host(HostConfigFrom(settings), RunRegisteredPage);
    HttpServer server(host, HttpServerConfigFrom(settings));
    server.Start();
    ListenAddress listen = ParseListenAddress(settings.Get("listen"));
    std::cout << "tarvenix: serving " << ServedUrl(listen.host, server.Port()) << " from "
              << settings.SiteRoot().string() << std::endl;

    std::thread serving([&server] { server.Run(); });
    int received = 0;
    sigwait(&stop_signals, &received);
    // A statement of the SQL console may run for minutes: it is cut short
    // rather than waited for.
    maintenance::StopConsoleStatements();
    // Stop accepting, let the requests in flight finish, then leave.
    server.Stop();
    serving.join();
    // The views counted in memory are stored before the database closes.
    StopStoringViews();
    // How many writes each flush of the database to disk served.
    const db::BatchFigures batches = db::BatchesSoFar();
    std::cout << "tarvenix: " << batches.writes << " writes committed in " << batches.batches << " batches"
              << std::endl;
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "tarvenix: " << e.what() << "\n";
    return 1;
  }
}
