# The build of the model libraries alone (-DHORALOG_MODELS_ONLY=ON), which scripts/test makes
# in a folder of its own and whose tests it runs. Qt Core is the only part of Qt found, so a
# model file that includes a header of Qt Gui or Qt Widgets (<QWidget>, <QIcon>, <QColor> ...),
# or a model library that links a library of windows, breaks this build: the layers hold
# because the build holds them, not because everyone remembers them. Each folder's
# CMakeLists.txt in src/ and in tests/ stops after its model part in this build.
#
# Not models in this sense, and not built here: the report engine (src/reports) paints on a
# QPagedPaintDevice, which is Qt Gui; the windows of every folder; the programs in apps/.

# The folders whose model library and model tests this build makes, in the order of the
# layers. The platform folder comes second: the Desktop interface, the fake backend and, on Linux, the
# backend's decisions (horalog_platform_linux_model); the backends themselves are not models.
set(HORALOG_MODEL_FOLDERS core platform store localisation options tracker statistics demo)

# The Windows cross build (scripts/windows/build) is this build plus the Windows backend (Qt Gui
# for programs' icons), its test (Qt Widgets for the tests' QApplication, Qt Network for the
# control pipe), lngtool, the demo program with its window tests, and the statistics window
# with horalog-report and their tests (the report engine and the shared window helpers below
# them; Qt Print Support for printing).
if(WIN32)
  find_package(Qt6 6.4 REQUIRED COMPONENTS Gui Widgets Network PrintSupport)
endif()

foreach(folder IN LISTS HORALOG_MODEL_FOLDERS)
  add_subdirectory(src/${folder})
endforeach()
if(WIN32)
  add_subdirectory(src/widgets)
  add_subdirectory(src/reports)
  add_subdirectory(apps/lngtool)
  add_subdirectory(apps/hg2demo)
  add_subdirectory(apps/horalog-report)
endif()
if(HORALOG_TESTS)
  add_subdirectory(tests)
endif()
