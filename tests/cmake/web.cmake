# The web page in a headless browser (tests/web), ctest label `web`:
# Debian's chromium driven by playwright-core, with axe-core to look at the
# page as assistive technology does; the set-up test installs both from npm
# into the build folder (no browser is downloaded). The page is the site
# that `make web` writes, MESH3_WEB_SITE, served by scripts/serve-web; the
# pictures it must show are the recorder's of the same keys.
find_program(MESH3_NODE node)
find_program(MESH3_NPM npm)
find_program(MESH3_CHROMIUM chromium)
set(MESH3_WEB_SITE "${CMAKE_SOURCE_DIR}/build-web" CACHE PATH "The site `make web` writes, for the browser test")

# playwright-core 1.61: the last release whose engines allow Debian 12's node, 18.
set(mesh3_web_test_modules ${CMAKE_BINARY_DIR}/web-test)
add_test(NAME web.setup
         COMMAND ${MESH3_NPM} install --prefix ${mesh3_web_test_modules} --no-audit --no-fund --no-save
                 playwright-core@1.61.0 axe-core@4.11.4)
set_tests_properties(web.setup PROPERTIES FIXTURES_SETUP web_browser LABELS web TIMEOUT 300)

# One ctest test per scenario of the page's tests, each in a browser of its
# own: FILE:SCENARIO, FILE being tests/web/FILE_test.js.
set(mesh3_web_scenarios
    page_run:keyboard_mode page_run:results_text page_run:phone_keyboard_mode page_run:file_mode
    page_run:runtime_error page_run:run_again_and_break
    page_input:browser_keys page_input:paste
    page_state:save_png_after_a_stop page_state:picker_and_text_area page_state:run_again_presses
    page_state:opened_as_a_file page_state:coefficient_link page_state:offline
    page_layout:screen_size page_layout:accessibility page_layout:idle page_layout:transfer)
foreach(entry IN LISTS mesh3_web_scenarios)
  string(REPLACE ":" ";" parts ${entry})
  list(GET parts 0 file)
  list(GET parts 1 scenario)
  add_test(NAME web.${scenario}
           COMMAND ${MESH3_NODE} --test --test-name-pattern=^${scenario}$
                   ${CMAKE_SOURCE_DIR}/tests/web/${file}_test.js)
  set_tests_properties(web.${scenario} PROPERTIES
    FIXTURES_REQUIRED web_browser LABELS web TIMEOUT 180
    ENVIRONMENT "NODE_PATH=${mesh3_web_test_modules}/node_modules;MESH3_WEB_SITE=${MESH3_WEB_SITE};MESH3_RECORD=$<TARGET_FILE:mesh3-record>;MESH3_CHROMIUM=${MESH3_CHROMIUM};MESH3_SCRATCH=${CMAKE_BINARY_DIR}/web-test/runs")
endforeach()
