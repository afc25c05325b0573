# The export window and the tables it writes. The workbook writer
# (rovantis_export) sits below the vehicle windows, which use it; the window
# borrows from them (group combo, overdue colours), so it is a library of its
# own above them, included after them.
set(_fenetre ${CMAKE_CURRENT_LIST_DIR})
add_library(rovantis_export_fenetre STATIC
  ${_fenetre}/Frm_ExportExcel.cpp ${_fenetre}/Frm_ExportExcel.h
  ${_fenetre}/TablesExport.cpp ${_fenetre}/TablesExport.h
)
target_link_libraries(rovantis_export_fenetre PUBLIC rovantis_export rovantis_vehicles)
qt_add_resources(rovantis_export_fenetre "export_fenetre_intl" PREFIX "/intl" BASE ${_fenetre}/intl
  FILES ${_fenetre}/intl/Frm_ExportExcel.tsv ${_fenetre}/intl/TablesExport.tsv)
