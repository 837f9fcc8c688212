# The layers of the app's code, lowest first: a source may include headers of its own layer and
# of the layers before it, never of one after it (cmake/CheckLayerIncludes.cmake refuses that
# at build time). A path ending in / is a folder, any other path names one class (its files
# without the extension); a file is of the layer that names the longest of its prefixes, so a
# class named alone leaves its folder's layer. A new folder or class needs no entry unless it
# sits elsewhere than its folder; README.md's developer section explains the order.
app_layer("gauge widget" UIControls/)
app_layer("data model" DataModel/)
app_layer("robot vocabulary: snapshot, packets, device queue, motion files" Quarn/)
app_layer("robot interfaces, the controllers' base, kinematics and widgets" Scripts/)
app_layer("physics model and its controller" Tesk/)
app_layer("motions: player, recorder, editor, cards" Motions/)
app_layer("robot components: kinematic model, status, serializer, hand controls"
  Quarn/Scripts/QuarnPoseController
  Quarn/Scripts/QuarnModelFrameGenerator
  Quarn/Scripts/QuarnModelPoseController
  Quarn/Scripts/QuarnStatusPresenter
  Quarn/Scripts/QuarnSerializer
  Quarn/Scripts/QuarnAngleJoystickController
  Quarn/Scripts/QuarnAngleTouchController
  Quarn/Scripts/QuarnCoordicateJoystickController
  Quarn/Scripts/QuarnCoordinateTouchController
  Quarn/Scripts/TestUIController)
app_layer("robot link and the picker's list row" Scripts/BLE/ Scripts/BLE/UI/BLEDevice Scripts/BLE/UI/BLEDeviceView)
app_layer("screen-level UI" Scripts/UI/)
app_layer("device picker's panel and keys" Scripts/BLE/UI/)
app_layer("games" Scenes/)
app_layer("screens and app" App/)
app_layer("command-line tool" tools/kelo/)
