#pragma once

#include <QApplication>

// The application every program of the trainer runs in, the trainer itself and the developer's
// tools that drive it: the memory allocator set up before Qt starts, and the application named
// as the trainer, so that its window, settings and folders are the trainer's.
class TrainerApplication : public QApplication {
public:
    TrainerApplication(int& argc, char** argv);
};
