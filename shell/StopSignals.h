#pragma once
// SIGTERM, SIGINT and SIGHUP close the bar as its close button would: the engine asks about
// unsaved documents and the closing steps run, instead of the process just ending.

class QWidget;

// Installs the handlers; a signal then closes the window from the event loop.
void CloseOnStopSignals(QWidget& window);
