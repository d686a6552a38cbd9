<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>AppSettings</name>
    <message>
        <source>No credential store answered: the camera password is kept for this session only.</source>
        <translation>No credential store answered: the camera password is kept for this session only.</translation>
    </message>
</context>
<context>
    <name>DeviceListTab</name>
    <message>
        <source>MAC</source>
        <translation>MAC</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Offline</source>
        <translation>Offline</translation>
    </message>
    <message>
        <source>Online</source>
        <translation>Online</translation>
    </message>
</context>
<context>
    <name>DeviceToolsApp</name>
    <message>
        <source>Parameter error</source>
        <translation>Parameter error</translation>
    </message>
    <message>
        <source>Command error</source>
        <translation>Command error</translation>
    </message>
    <message>
        <source>Authentication failure</source>
        <translation>Authentication failure</translation>
    </message>
    <message>
        <source>URL path error</source>
        <translation>URL path error</translation>
    </message>
    <message>
        <source>No such option</source>
        <translation>No such option</translation>
    </message>
    <message>
        <source>Expired Forensics</source>
        <translation>Expired Forensics</translation>
    </message>
    <message>
        <source>Setting parameter error</source>
        <translation>Setting parameter error</translation>
    </message>
    <message>
        <source>Parameters are null</source>
        <translation>Parameters are null</translation>
    </message>
    <message>
        <source>Channel Error</source>
        <translation>Channel Error</translation>
    </message>
    <message>
        <source>Get parameter error</source>
        <translation>Get parameter error</translation>
    </message>
    <message>
        <source>Insufficient Permissions</source>
        <translation>Insufficient Permissions</translation>
    </message>
    <message>
        <source>User rights already exist</source>
        <translation>User rights already exist</translation>
    </message>
    <message>
        <source>Change of Permissions</source>
        <translation>Change of Permissions</translation>
    </message>
    <message>
        <source>Execution Status</source>
        <translation>Execution Status</translation>
    </message>
    <message>
        <source>Idle status</source>
        <translation>Idle status</translation>
    </message>
    <message>
        <source>File error</source>
        <translation>File error</translation>
    </message>
    <message>
        <source>Out of capacity</source>
        <translation>Out of capacity</translation>
    </message>
    <message>
        <source>Unknown error:0x%1</source>
        <translation>Unknown error:0x%1</translation>
    </message>
</context>
<context>
    <name>FormParamAudio</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Sampling Rate:</source>
        <translation>Sampling Rate:</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Enable</translation>
    </message>
    <message>
        <source>Input Volume:</source>
        <translation>Input Volume:</translation>
    </message>
    <message>
        <source>(0-255)</source>
        <translation>(0-255)</translation>
    </message>
    <message>
        <source>Input Type:</source>
        <translation>Input Type:</translation>
    </message>
    <message>
        <source>Encode Type:</source>
        <translation>Encode Type:</translation>
    </message>
    <message>
        <source>Enable Automatic Echo Cancellation</source>
        <translation>Enable Automatic Echo Cancellation</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Output Volume:</source>
        <translation>Output Volume:</translation>
    </message>
    <message>
        <source>Denoise Level:</source>
        <translation>Denoise Level:</translation>
    </message>
    <message>
        <source>Get Parameters</source>
        <translation>Get Parameters</translation>
    </message>
    <message>
        <source>Failed to get parameters!</source>
        <translation>Failed to get parameters!</translation>
    </message>
    <message>
        <source>Setup Parameters</source>
        <translation>Setup Parameters</translation>
    </message>
    <message>
        <source>Please check the device!</source>
        <translation>Please check the device!</translation>
    </message>
    <message>
        <source>Configuration success!</source>
        <translation>Configuration success!</translation>
    </message>
    <message>
        <source>Configuration failure!</source>
        <translation>Configuration failure!</translation>
    </message>
</context>
<context>
    <name>FormPopConfigure</name>
    <message>
        <source>Index</source>
        <translation>Index</translation>
    </message>
    <message>
        <source>IP</source>
        <translation>IP</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>%1</source>
        <translation>%1</translation>
    </message>
</context>
<context>
    <name>FormUiSkin</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Skin:</source>
        <translation>Skin:</translation>
    </message>
    <message>
        <source>Custom Skin</source>
        <translation>Custom Skin</translation>
    </message>
    <message>
        <source>Font Color</source>
        <translation>Font Color</translation>
    </message>
    <message>
        <source>Panel Color</source>
        <translation>Panel Color</translation>
    </message>
    <message>
        <source>Border Color</source>
        <translation>Border Color</translation>
    </message>
    <message>
        <source>Normal Color Start</source>
        <translation>Normal Color Start</translation>
    </message>
    <message>
        <source>Normal Color End</source>
        <translation>Normal Color End</translation>
    </message>
    <message>
        <source>Dark Coloar Start</source>
        <translation>Dark Coloar Start</translation>
    </message>
    <message>
        <source>Dark Coloar End</source>
        <translation>Dark Coloar End</translation>
    </message>
    <message>
        <source>Hight Color</source>
        <translation>Hight Color</translation>
    </message>
    <message>
        <source>Note:Closing the window will clear the user-defined color configuration, please export the configuration file in time to save the current configuration.</source>
        <translation>Note:Closing the window will clear the user-defined color configuration, please export the configuration file in time to save the current configuration.</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Default</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Black</translation>
    </message>
    <message>
        <source>Gray</source>
        <translation>Gray</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Custom</translation>
    </message>
    <message>
        <source>All Files (*.*);;Skin Files (*.css);</source>
        <translation>All Files (*.*);;Skin Files (*.css);</translation>
    </message>
    <message>
        <source>Selected file is not a xxx.css file!</source>
        <translation>Selected file is not a xxx.css file!</translation>
    </message>
    <message>
        <source>CSS Files (*.css);;All Files (*)</source>
        <translation>CSS Files (*.css);;All Files (*)</translation>
    </message>
    <message>
        <source>Configuration success!</source>
        <translation>Configuration success!</translation>
    </message>
    <message>
        <source>Configuration failure!</source>
        <translation>Configuration failure!</translation>
    </message>
</context>
<context>
    <name>FramelessWindow</name>
    <message>
        <source>Widget</source>
        <translation>Widget</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>Configurations</source>
        <translation>Configurations</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>ERROR</source>
        <translation>ERROR</translation>
    </message>
</context>
<context>
    <name>QUIMessageBoxDialog</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
</context>
<context>
    <name>TitleBar</name>
    <message>
        <source>Language</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <source>Chinese</source>
        <translation>Chinese</translation>
    </message>
    <message>
        <source>Skin</source>
        <translation>Skin</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>The device is upgrading. The changes will take effect after the next restart!</source>
        <translation>The device is upgrading. The changes will take effect after the next restart!</translation>
    </message>
</context>
</TS>
